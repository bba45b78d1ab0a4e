// The storage library's level 1 deflate: several times cheaper than zlib's
// levels for the sheets' XML, and it streams.
#include "platform/spreadsheet/io/Deflater.h"

#ifdef PCMAC_HAVE_ISAL
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <stdexcept>
#include <vector>

namespace spreadsheet::io {
namespace {

constexpr size_t kOutStep = 64 * 1024;

// Holds one raw deflate stream; its state carries over between calls, so the pieces must arrive in
// order.
class IsalDeflater : public Deflater {
 public:
  IsalDeflater() : levelBuffer_(ISAL_DEF_LVL1_DEFAULT) {
    isal_deflate_init(&stream_);
    stream_.level = 1;
    // The stream keeps this pointer, so levelBuffer_ must not be resized while the stream is in
    // use.
    stream_.level_buf = levelBuffer_.data();
    stream_.level_buf_size = static_cast<uint32_t>(levelBuffer_.size());
    // Plain deflate data, without a gzip header or trailer.
    stream_.gzip_flag = IGZIP_DEFLATE;
  }

  // Repeats while the output space was filled, input remains or, on the last piece, the stream has
  // not reached its end state. An empty last piece is therefore enough to finish the stream.
  void Deflate(std::string_view piece, bool last, std::string& out) override {
    stream_.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uint32_t>(piece.size());
    stream_.end_of_stream = last ? 1 : 0;
    stream_.flush = NO_FLUSH;
    do {
      const size_t had = out.size();
      out.resize(had + kOutStep);
      stream_.next_out = reinterpret_cast<uint8_t*>(out.data() + had);
      stream_.avail_out = kOutStep;
      const uint32_t inBefore = stream_.avail_in;
      if (isal_deflate(&stream_) != COMP_OK) throw std::runtime_error("deflate failed");
      // Cuts off the unused part of the step: if 1000 bytes were written, avail_out is 64536 and
      // out ends up 1000 bytes longer than before.
      out.resize(had + kOutStep - stream_.avail_out);
      // A call that takes and gives nothing would loop for ever.
      if (stream_.avail_out == kOutStep && stream_.avail_in == inBefore &&
          !(inBefore == 0 && (!last || stream_.internal_state.state == ZSTATE_END)))
        throw std::runtime_error("deflate made no progress");
    } while (stream_.avail_out == 0 || stream_.avail_in != 0 ||
             (last && stream_.internal_state.state != ZSTATE_END));
  }

 private:
  std::vector<uint8_t> levelBuffer_;
  isal_zstream stream_{};
};

}  // namespace

std::unique_ptr<Deflater> MakeFastDeflater() { return std::make_unique<IsalDeflater>(); }

uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes) {
  return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace spreadsheet::io

#else
#include <zlib.h>

namespace spreadsheet::io {

// The null makes HasFastDeflater false and sends MakeDeflater to zlib.
std::unique_ptr<Deflater> MakeFastDeflater() { return nullptr; }

uint32_t UpdateCrc32(uint32_t crc, std::string_view bytes) {
  return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace spreadsheet::io

#endif
