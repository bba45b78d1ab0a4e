/*
 * Chooses a deflater, using zlib's whenever the fast one is asked for but its maker returns null.
 */
#include "platform/spreadsheet/io/Deflater.h"

namespace spreadsheet::io {

bool HasFastDeflater() { return MakeFastDeflater() != nullptr; }

std::unique_ptr<Deflater> MakeDeflater(DeflaterKind kind) {
  if (kind == DeflaterKind::Fast)
    if (auto fast = MakeFastDeflater()) return fast;
  return MakeZlibDeflater();
}

}  // namespace spreadsheet::io
