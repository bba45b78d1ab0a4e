#pragma once
// Builders of small workbook files for the reader tests: fixtures, zip
// packages, minimal xlsx and ods packages.
#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "tests/support/TempDir.h"

namespace readers_test {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

std::string Fixture(const std::string& name);
// Writes a zip of `entries` (deflated, or stored when `store` is set).
void WriteZip(const std::string& path, const ZipEntries& entries, bool store = false);
// Rewrites the declared inflated size of entry `name` in both zip headers.
std::string WithDeclaredSize(std::string zipBytes, const std::string& name, uint32_t size);

// An xlsx package of the given sheets (name, sheetData-level XML), with an
// optional shared string table (the <si> items).
ZipEntries XlsxPackage(const std::vector<std::pair<std::string, std::string>>& sheets,
                       const std::string& sharedItems = "");
// An ods package whose spreadsheet body is `tablesXml` (<table:table> elements).
ZipEntries OdsPackage(const std::string& tablesXml);

// The value at A1-style `ref`, empty when no cell is stored there.
spreadsheet::CellValue ValueAt(const spreadsheet::Sheet& sheet, const std::string& ref);

}  // namespace readers_test
