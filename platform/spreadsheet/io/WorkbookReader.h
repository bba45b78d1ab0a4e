#pragma once
#include <memory>
#include <string>
#include "platform/spreadsheet/Model.h"
namespace spreadsheet { std::unique_ptr<Workbook> readWorkbookFile(const std::string& path); }
