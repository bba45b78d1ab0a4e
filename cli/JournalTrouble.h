#pragma once
// What the command line says when the journal's book cannot be read: which
// file, what it is for, why in Russian and what to do; the engine's own
// words follow on a line of their own.
#include <string>

#include "cli/FileRoles.h"

// "pcmac convert: Не могу открыть файл — журнал кроссировок «e.pdf»: это не
// книга: ... Укажите ..." for the engine's reason why the book at path
// could not be opened.
std::string WorkbookTroubleLine(const SubcommandFiles& files, const std::string& path, const std::string& reason);

// "pcmac convert: журнал кроссировок «j.xlsx», ячейка B5: второй номер LTG
// должен быть целым числом. Исправьте ..." for a cell that holds no integer.
std::string JournalCellLine(const SubcommandFiles& files, const std::string& path, const std::string& cell,
                            const std::string& meaning);
