#pragma once
// Raw deflate (the zip entries' method 8) fed piece by piece, so that a part
// of hundreds of megabytes never sits whole in memory. The fast kind is the
// storage library's level 1 where it was built in; zlib's level 1 stands in
// for it elsewhere, behind the same calls.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace spreadsheet::io {

enum class DeflaterKind { Fast, Zlib };

class Deflater {
 public:
  virtual ~Deflater() = default;
  // Compresses `piece` and appends what is ready to `out`; `last` ends the
  // stream, after which the deflater is spent.
  virtual void Deflate(std::string_view piece, bool last, std::string& out) = 0;
};

// Whether the fast kind was built in; without it MakeDeflater(Fast) gives zlib.
bool HasFastDeflater();
std::unique_ptr<Deflater> MakeDeflater(DeflaterKind kind);
std::unique_ptr<Deflater> MakeZlibDeflater();
std::unique_ptr<Deflater> MakeFastDeflater();  // null when not built in

// The zip entries' CRC-32 of `bytes` continued from `crc` (0 to start); the
// fast library's where built in, else zlib's.
uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes);

}  // namespace spreadsheet::io
