#include "platform/spreadsheet/io/XlsxSheetScanner.h"

#include <algorithm>
#include <cstring>

#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/XmlCharData.h"

namespace spreadsheet::io {
namespace {

// Far deeper than any worksheet; bounds the stack a hostile part can grow.
constexpr size_t kMaxDepth = 256;
constexpr std::string_view kSpace = " \t\r\n";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes that end a name: space, NUL and "/>=<\"'&?!". A table, as every
// byte of every name in a sheet of millions of cells is looked up.
struct NameEnds {
  bool at[256] = {};
  constexpr NameEnds() {
    for (const char c : std::string_view(" \t\r\n/>=<\"'&?!")) at[static_cast<unsigned char>(c)] = true;
    at[0] = true;
  }
};
constexpr NameEnds kNameEnds;

bool EndsName(char c) { return kNameEnds.at[static_cast<unsigned char>(c)]; }

std::string_view LocalPart(std::string_view qname) {
  // Names are a few letters: a loop costs less than a call to memchr.
  for (size_t i = 0; i < qname.size(); ++i)
    if (qname[i] == ':') return qname.substr(i + 1);
  return qname;
}

// CDATA keeps '&' and '<' as they are, but its line ends are still "\n".
void AppendWithLineFeeds(std::string_view raw, std::string& out) {
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i] == '\r' ? '\n' : raw[i];
  }
}

}  // namespace

XlsxSheetScanner::XlsxSheetScanner(std::string_view xml, std::string partName)
    : xml_(xml), partName_(std::move(partName)) {
  // NUL is refused up front, so Peek() can use it to mean the end.
  if (std::memchr(xml_.data(), '\0', xml_.size()) != nullptr)
    throw ReadFailure("'" + partName_ + "': only UTF-8 XML is supported");
  if (xml_.starts_with(kBom)) at_ = kBom.size();
}

void XlsxSheetScanner::Fail(size_t at, const std::string& reason) const {
  throw ReadFailure("'" + partName_ + "': bad XML at byte " + std::to_string(at) + ": " + reason);
}

char XlsxSheetScanner::Peek(size_t ahead) const {
  return at_ + ahead < xml_.size() ? xml_[at_ + ahead] : '\0';
}

bool XlsxSheetScanner::StartsWith(std::string_view prefix) const {
  return xml_.substr(at_).starts_with(prefix);
}

bool XlsxSheetScanner::SkipSpace() {
  const size_t start = at_;
  while (IsSpace(Peek())) ++at_;
  return at_ != start;
}

std::string_view XlsxSheetScanner::ReadName(const char* what) {
  const size_t start = at_;
  // The part holds no NUL, so its end is the one place a name must stop.
  size_t end = start;
  while (end < xml_.size() && !EndsName(xml_[end])) ++end;
  if (end == start) Fail(start, std::string("expected ") + what);
  at_ = end;
  return xml_.substr(start, end - start);
}

void XlsxSheetScanner::SkipPast(std::string_view end, const char* what) {
  const size_t found = xml_.find(end, at_);
  if (found == std::string_view::npos) Fail(at_, std::string(what) + " is not closed");
  at_ = found + end.size();
}

XlsxSheetScanner::Token XlsxSheetScanner::Next() {
  if (pendingClose_) return PopElement();
  while (at_ < xml_.size()) {
    // Most markup is a start or end tag: the byte after '<' tells them apart.
    const char after = xml_[at_] == '<' ? Peek(1) : '\0';
    if (xml_[at_] != '<') {
      if (CharData()) return Token::Text;
    } else if (after == '/') {
      return CloseTag();
    } else if (after == '?') {
      at_ += 2;
      SkipPast("?>", "a processing instruction");
    } else if (after != '!') {
      return OpenTag();
    } else if (StartsWith("<!--")) {
      at_ += 4;
      SkipPast("-->", "a comment");
    } else if (StartsWith("<![CDATA[")) {
      Cdata();
      return Token::Text;
    } else {
      MarkupDeclaration();
    }
  }
  return AtEnd();
}

// "<!" not opening a comment or CDATA: a DOCTYPE could declare entities.
void XlsxSheetScanner::MarkupDeclaration() const {
  const char c = Peek(2);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
    throw ReadFailure("'" + partName_ + "': DOCTYPE and entity declarations are not allowed");
  Fail(at_, "malformed markup after '<!'");
}

XlsxSheetScanner::Token XlsxSheetScanner::AtEnd() const {
  if (!open_.empty())
    Fail(at_, "premature end: element '" + std::string(open_.back()) + "' is not closed");
  if (!rootDone_) Fail(at_, "no root element");
  return Token::End;
}

// Text up to the next '<'; false when it is only space outside the root.
bool XlsxSheetScanner::CharData() {
  const size_t start = at_;
  at_ = std::min(xml_.find('<', at_), xml_.size());
  const std::string_view raw = xml_.substr(start, at_ - start);
  if (open_.empty()) {
    if (raw.find_first_not_of(kSpace) != std::string_view::npos)
      Fail(start, "text outside the root element");
    return false;
  }
  SetText(raw, start);
  return true;
}

void XlsxSheetScanner::Cdata() {
  const size_t start = at_;
  if (open_.empty()) Fail(start, "CDATA outside the root element");
  at_ += 9;
  SkipPast("]]>", "a CDATA section");
  const std::string_view raw = xml_.substr(start + 9, at_ - 3 - (start + 9));
  text_ = raw;
  if (raw.find('\r') == std::string_view::npos) return;
  decoded_.clear();
  AppendWithLineFeeds(raw, decoded_);
  text_ = decoded_;
}

void XlsxSheetScanner::SetText(std::string_view raw, size_t start) {
  text_ = raw;
  // A cell's text is a few bytes: one pass looks for both.
  bool plain = true;
  for (const char c : raw) plain &= c != '&' && c != '\r';
  if (plain) return;
  decoded_.clear();
  const std::string error = AppendCharData(raw, false, decoded_);
  if (!error.empty()) Fail(start, error);
  text_ = decoded_;
}

void XlsxSheetScanner::ReadAttribute() {
  const std::string_view name = ReadName("an attribute name");
  SkipSpace();
  if (Peek() != '=') Fail(at_, "attribute '" + std::string(name) + "' has no value");
  ++at_;
  SkipSpace();
  const char quote = Peek();
  if (quote != '"' && quote != '\'') Fail(at_, "attribute value is not quoted");
  // Values are short: one pass finds the closing quote and notes what the
  // value holds, rather than a search for each.
  size_t end = at_ + 1;
  bool lessThan = false, ampersand = false, plain = true;
  for (; end < xml_.size() && xml_[end] != quote; ++end) {
    const char c = xml_[end];
    lessThan |= c == '<';
    ampersand |= c == '&';
    plain &= c != '&' && c != '\r' && c != '\n' && c != '\t';
  }
  if (end == xml_.size()) Fail(at_, "attribute value is not closed");
  const std::string_view raw = xml_.substr(at_ + 1, end - at_ - 1);
  if (lessThan) Fail(at_, "'<' inside an attribute value");
  if (ampersand) {
    decoded_.clear();
    const std::string error = AppendCharData(raw, true, decoded_);
    if (!error.empty()) Fail(at_, error);
  }
  attributes_.push_back({name, raw, plain});
  at_ = end + 1;
}

XlsxSheetScanner::Token XlsxSheetScanner::OpenTag() {
  const size_t start = at_++;
  const std::string_view qname = ReadName("an element name");
  if (rootDone_) Fail(start, "more than one root element");
  if (open_.size() >= kMaxDepth) Fail(start, "elements nested too deep");
  attributes_.clear();
  for (;;) {
    const bool spaced = SkipSpace();
    const char c = Peek();
    if (c == '>') {
      ++at_;
      break;
    }
    if (c == '/' && Peek(1) == '>') {
      at_ += 2;
      pendingClose_ = true;
      break;
    }
    if (c == '\0') Fail(start, "premature end inside a tag");
    if (!spaced) Fail(at_, "unexpected '" + std::string(1, c) + "' in a tag");
    ReadAttribute();
  }
  open_.push_back(qname);
  local_ = LocalPart(qname);
  return Token::Open;
}

XlsxSheetScanner::Token XlsxSheetScanner::CloseTag() {
  const size_t start = at_;
  at_ += 2;
  // Nearly always the name of the element open: matched in place, it need
  // not be read first.
  const std::string_view expected = open_.empty() ? std::string_view() : open_.back();
  if (!expected.empty() && xml_.compare(at_, expected.size(), expected) == 0 &&
      at_ + expected.size() < xml_.size() && xml_[at_ + expected.size()] == '>') {
    at_ += expected.size() + 1;
    return PopElement();
  }
  const std::string_view qname = ReadName("an element name");
  SkipSpace();
  if (Peek() != '>') Fail(start, "end tag '" + std::string(qname) + "' is not closed");
  ++at_;
  if (open_.empty()) Fail(start, "end tag '" + std::string(qname) + "' without a start tag");
  if (open_.back() != qname)
    Fail(start,
         "end tag '" + std::string(qname) + "' does not match '" + std::string(open_.back()) + "'");
  return PopElement();
}

XlsxSheetScanner::Token XlsxSheetScanner::PopElement() {
  pendingClose_ = false;
  local_ = LocalPart(open_.back());
  open_.pop_back();
  rootDone_ = open_.empty();
  return Token::Close;
}

bool XlsxSheetScanner::GetAttribute(std::string_view attr, std::string& value) const {
  value.clear();
  for (const Attribute& a : attributes_) {
    if (a.name != attr) continue;
    if (a.plain) {
      value.assign(a.raw);
    } else {
      AppendCharData(a.raw, true, value);  // checked when the tag was read
    }
    return true;
  }
  return false;
}

bool XlsxSheetScanner::NextChild() {
  for (;;) {
    const Token token = Next();
    if (token == Token::Open) return true;
    if (token != Token::Text) return false;
  }
}

void XlsxSheetScanner::SkipElement() {
  for (size_t depth = 1; depth > 0;) {
    const Token token = Next();
    if (token == Token::Open) ++depth;
    if (token == Token::Close) --depth;
    if (token == Token::End) Fail(at_, "premature end");
  }
}

void XlsxSheetScanner::AppendText(std::string& out) {
  for (;;) {
    const Token token = Next();
    if (token == Token::Text) {
      out += text_;
    } else if (token == Token::Open) {
      SkipElement();
    } else {
      return;
    }
  }
}

void XlsxSheetScanner::Finish() {
  if (Next() != Token::End) Fail(at_, "content after the root element");
}

}  // namespace spreadsheet::io
