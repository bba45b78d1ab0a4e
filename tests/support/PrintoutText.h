#pragma once
// Builds counter printout text for the parser tests: a block is 41 lines that
// a case may override one by one.
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace printout {

using Block = std::vector<std::string>;

constexpr int kWide[] = {19, 30, 43, 53};
constexpr int kNarrow[] = {20, 29, 38, 47};
constexpr int kPair[] = {20, 29};
constexpr int kSlip[] = {29};

// text written from a 1-based column, the line padded with blanks to reach it.
std::string PlaceAt(std::string line, int column, std::string_view text);

// A label, then each value right-aligned in the 4 characters at its column.
std::string CounterRow(std::string_view label, const int* columns, const int32_t* values, int count);

// Distinct counters (0..9999) for every field, telling records apart by seed.
tApoint SamplePoint(int seed);

std::string AddressLine(const tApoint& p);

// A block of the standard layout printing p.
Block StandardBlock(const tApoint& p);

// A block of the layout with a DERCO row printing p (its Layout and SdBit are
// ignored). The rows read first as the standard layout and then replaced are
// printed from decoy, so a reading that keeps them shows.
Block DercoBlock(const tApoint& p, const tApoint& decoy);

// The blocks' lines, each ended by eol, then trailingLines empty lines.
std::string Join(const std::vector<Block>& blocks, int trailingLines = 4, std::string_view eol = "\n");

std::vector<tApoint> Parse(std::string_view text);

// Every number of a record, Ltg1 first and Slip last (46 of them).
std::vector<int32_t> Numbers(const tApoint& p);

// All fields, one per line, for readable differences.
std::string Describe(const tApoint& p);

}  // namespace printout
