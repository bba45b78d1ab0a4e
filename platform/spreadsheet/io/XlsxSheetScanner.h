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
  Token Next();
  // Local name (without prefix) of the current Open or Close.
  std::string_view Name() const { return local_; }
  // Sets `value` to the decoded value of the current Open tag's attribute
  // named exactly `attr`; false (and `value` empty) when it has none.
  bool GetAttribute(std::string_view attr, std::string& value) const;
  // Decoded text of the current Text token (character data or CDATA).
  std::string_view Text() const { return text_; }

  // Moves to the next child element of the open one; false at its end.
  bool NextChild();
  // After an Open: consumes the element's content up to its Close.
  void SkipElement();
  // After an Open: appends its character data, skipping child elements.
  void AppendText(std::string& out);
  // After the root element: checks nothing but End follows.
  void Finish();

 private:
  struct Attribute {
    std::string_view name;
    std::string_view raw;
    bool plain;  // holds nothing to decode: no '&', CR, LF or tab
  };

  char Peek(size_t ahead = 0) const;
  bool StartsWith(std::string_view prefix) const;
  bool SkipSpace();
  std::string_view ReadName(const char* what);
  void SkipPast(std::string_view end, const char* what);
  bool CharData();
  void Cdata();
  [[noreturn]] void MarkupDeclaration() const;
  void SetText(std::string_view raw, size_t start);
  void ReadAttribute();
  Token OpenTag();
  Token CloseTag();
  Token PopElement();
  Token AtEnd() const;
  [[noreturn]] void Fail(size_t at, const std::string& reason) const;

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
