#pragma once
// The toolkit's own dialogs (files, buttons) in Russian, for every window
// of the program.
class QTranslator;

namespace mainthread {

// Loads the toolkit's Russian translation into `toolkit`, which must live as
// long as the application object, and installs it; without the translation
// the dialogs stay in English.
void InstallRussianDialogs(QTranslator& toolkit);

}  // namespace mainthread
