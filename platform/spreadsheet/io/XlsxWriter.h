#pragma once
#include <string>
#include "platform/spreadsheet/Model.h"
namespace spreadsheet { void writeXlsx(const Workbook& book, const std::string& path); }
