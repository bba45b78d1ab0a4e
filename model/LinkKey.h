#pragma once
// A PCM link's identity in both record types: the two LTG numbers and the PDC
// link number, compared as a whole. Printout blocks and journal rows are
// matched by it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "model/Records.h"
#include "model/sTeck.h"

struct LinkKey {
  int32_t ltg1, ltg2, pdcLink;
  bool operator==(const LinkKey&) const = default;
};

struct LinkKeyHash {
  size_t operator()(const LinkKey& k) const {
    uint64_t h = uint32_t(k.ltg1);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(k.ltg2);
    h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(k.pdcLink);
    return size_t(h ^ (h >> 29));
  }
};

inline LinkKey KeyOf(const tApoint& p) { return {p.Ltg1, p.Ltg2, p.PdcLink}; }
inline LinkKey KeyOf(const Small_tApoint& link) { return {link.Ltg1, link.Ltg2, link.PdcLink}; }

// Whether a block's address was read. The parser marks one it could not read
// with -1 in Ltg1, which a readable address never gives: the first LTG number
// stands before the first hyphen, so it has no sign.
inline bool AddressRead(const tApoint& p) { return p.Ltg1 != -1; }

// "12-5-3" for LTG 12-5, PDC link 3: the table's and the findings' name of a link.
std::string LinkText(const LinkKey& key);

// Each link's direction from the journal's first row for it: of two rows
// with one link, the one nearer the top wins.
using DirectionsByLink = std::unordered_map<LinkKey, std::string, LinkKeyHash>;
DirectionsByLink FirstDirections(const sTeck<Small_tApoint>& journal);
