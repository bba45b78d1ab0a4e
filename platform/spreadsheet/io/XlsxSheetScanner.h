#pragma once
// A forward-only XML tokenizer for worksheet and shared-string parts, which
// can hold millions of cells: no document tree is built. It checks
// well-formedness as it goes and refuses DOCTYPE and entity declarations and
// NUL bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet::io {

class XlsxSheetScanner {
 public:
  enum class Token { Open, Close, Text, End };

  // `xml` must outlive the scanner; `partName` names the part in errors.
  XlsxSheetScanner(std::string_view xml, std::string partName);

  // The next token; throws ReadFailure on malformed XML. A self-closing
  // tag gives an Open then a Close.
  Token next();
  // Local name (without prefix) of the current Open or Close.
  std::string_view name() const { return local_; }
  // Sets `value` to the decoded value of the current Open tag's attribute
  // named exactly `attr`; false (and `value` empty) when it has none.
  bool attribute(std::string_view attr, std::string& value) const;
  // Decoded text of the current Text token (character data or CDATA).
  std::string_view text() const { return text_; }

  // Moves to the next child element of the open one; false at its end.
  bool nextChild();
  // After an Open: consumes the element's content up to its Close.
  void skipElement();
  // After an Open: appends its character data, skipping child elements.
  void appendText(std::string& out);
  // After the root element: checks nothing but End follows.
  void finish();

 private:
  struct Attribute {
    std::string_view name;
    std::string_view raw;
    bool plain;  // holds nothing to decode: no '&', CR, LF or tab
  };

  char peek(size_t ahead = 0) const;
  bool startsWith(std::string_view prefix) const;
  bool skipSpace();
  std::string_view readName(const char* what);
  void skipPast(std::string_view end, const char* what);
  bool charData();
  void cdata();
  [[noreturn]] void markupDeclaration() const;
  void setText(std::string_view raw, size_t start);
  void readAttribute();
  Token openTag();
  Token closeTag();
  Token popElement();
  Token atEnd() const;
  [[noreturn]] void fail(size_t at, const std::string& reason) const;

  std::string_view xml_;
  std::string partName_;
  size_t at_ = 0;
  std::vector<std::string_view> open_;  // qualified names of open elements
  std::vector<Attribute> attributes_;   // of the last Open tag
  std::string_view local_;
  std::string_view text_;
  std::string decoded_;
  bool pendingClose_ = false;
  bool rootDone_ = false;
};

}  // namespace spreadsheet::io
