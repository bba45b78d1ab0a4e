// Both deflaters make raw deflate streams that zlib inflates back to the
// bytes given, piece by piece, with the zip's CRC-32.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "platform/spreadsheet/io/Deflater.h"

namespace {

using spreadsheet::io::DeflaterKind;

// Negative window bits make zlib expect raw deflate, with no header or trailing checksum. Each
// round refills the 64 KiB output buffer and keeps what was written to it. A stream cut short
// cannot loop forever: with no input left inflate returns Z_BUF_ERROR, the loop ends and the
// Z_STREAM_END check fails.
std::string Inflated(const std::string& deflated) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::string out;
  int result = Z_OK;
  while (result == Z_OK) {
    char buffer[65536];
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END) << "the stream must end where the deflater said";
  EXPECT_EQ(stream.avail_in, 0u) << "nothing may follow the stream's end";
  inflateEnd(&stream);
  return out;
}

std::string SheetLikeXml(size_t bytes) {
  std::string xml;
  for (int row = 1; xml.size() < bytes; ++row)
    xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
           "\" s=\"1\" t=\"inlineStr\"><is><t>Звено " + std::to_string(row * 7919 % 1000) + "</t></is></c></row>";
  // The cut may fall inside a tag or a Cyrillic letter; only the bytes and their count matter
  // here.
  return xml.substr(0, bytes);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string Noise(size_t bytes) {
  std::mt19937 random(7);
  std::string noise(bytes, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  return noise;
}

std::vector<DeflaterKind> Kinds() {
  std::vector<DeflaterKind> kinds = {DeflaterKind::Zlib};
  if (spreadsheet::io::HasFastDeflater()) kinds.push_back(DeflaterKind::Fast);
  return kinds;
}

TEST(Deflater, StreamsInflateBackToTheBytesGivenInAnyPieces) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
  };
  const std::string big = SheetLikeXml(3'000'000);
  // The last case cuts 3,000,000 bytes into 262144, 0, 1 and 2,737,855, so an empty piece in
  // mid-stream must neither end the stream nor lose data.
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"one empty piece", {""}},
      {"one byte", {"x"}},
      {"incompressible", {Noise(200'000), Noise(70'000)}},
      {"a sheet in one piece", {big}},
      {"a sheet in pieces", {big.substr(0, 262144), "", big.substr(262144, 1), big.substr(262145)}},
  };
  for (DeflaterKind kind : Kinds()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (kind == DeflaterKind::Fast ? " fast" : " zlib"));
      auto deflater = spreadsheet::io::MakeDeflater(kind);
      std::string deflated, whole;
      uint32_t crc = 0;
      for (const std::string& piece : c.pieces) {
        deflater->Deflate(piece, false, deflated);
        whole += piece;
        crc = spreadsheet::io::UpdateCrc32(crc, piece);
      }
      // The closing call carries no data, only the end flag. For "nothing" it is the sole call,
      // and it still has to yield a complete stream.
      deflater->Deflate({}, true, deflated);
      EXPECT_EQ(Inflated(deflated), whole);
      EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(whole.data()), static_cast<uInt>(whole.size())));
      // Of the cases only the two sheets pass this test; their 3,000,000 bytes must shrink below
      // 750,000.
      if (whole.size() > 1'000'000 && whole.front() == '<') {
        EXPECT_LT(deflated.size(), whole.size() / 4);
      }
    }
  }
}

}  // namespace
