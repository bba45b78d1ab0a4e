// zlib's level 1, for builds without the fast deflater.
#include <zlib.h>

#include <new>
#include <stdexcept>

#include "platform/spreadsheet/io/Deflater.h"

namespace spreadsheet::io {
namespace {

constexpr size_t kOutStep = 64 * 1024;

class ZlibDeflater : public Deflater {
 public:
  ZlibDeflater() {
    // Negative window bits: a raw stream, no zlib header or trailer.
    if (deflateInit2(&stream_, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::bad_alloc();
  }
  ~ZlibDeflater() override { deflateEnd(&stream_); }
  ZlibDeflater(const ZlibDeflater&) = delete;
  ZlibDeflater& operator=(const ZlibDeflater&) = delete;

  void Deflate(std::string_view piece, bool last, std::string& out) override {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uInt>(piece.size());
    if (piece.empty() && !last) return;
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    int result;
    do {
      const size_t had = out.size();
      out.resize(had + kOutStep);
      stream_.next_out = reinterpret_cast<Bytef*>(out.data() + had);
      stream_.avail_out = kOutStep;
      result = deflate(&stream_, flush);
      out.resize(had + kOutStep - stream_.avail_out);
      // At the end, Z_BUF_ERROR says no progress was possible: it would loop for ever.
      if (result == Z_STREAM_ERROR || (last && result == Z_BUF_ERROR)) throw std::runtime_error("deflate failed");
    } while (stream_.avail_out == 0 || (last && result != Z_STREAM_END));
  }

 private:
  z_stream stream_{};
};

}  // namespace

std::unique_ptr<Deflater> MakeZlibDeflater() { return std::make_unique<ZlibDeflater>(); }

}  // namespace spreadsheet::io
