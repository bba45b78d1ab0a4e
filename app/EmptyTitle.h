#pragma once
// An empty title bar for a window whose title is empty, as the program's
// prompts and notices have. The toolkit hands the platform the program's
// name in place of an empty title; on X11 the window's name properties are
// emptied once the window exists, and stay so unless its title is set
// again. Elsewhere the toolkit's choice stands.
class QWidget;

void KeepTitleEmpty(QWidget& window);
