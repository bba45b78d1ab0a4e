/*
 * Collects the text of a cell by walking the XML below its paragraphs. OdsCellText feeds each
 * paragraph or heading to AppendParagraph, which passes elements to AppendElement and adds text
 * nodes itself. All output goes through one TextBuilder, so the byte cap covers the cell as a
 * whole, line feeds included.
 */
#include "platform/spreadsheet/io/OdsText.h"

#include "platform/spreadsheet/io/NumberText.h"
#include "platform/spreadsheet/io/ReadFailure.h"
#include "platform/spreadsheet/io/SafeXml.h"

namespace spreadsheet::io {
namespace {

class TextBuilder {
 public:
  explicit TextBuilder(uint64_t cap) : cap_(cap) {}

  void Append(std::string_view piece) {
    // The text never grows past cap_, so the subtraction cannot wrap, while adding the sizes first
    // might overflow.
    if (piece.size() > cap_ - text_.size())
      throw ReadFailure("a cell holds more than " + std::to_string(cap_) + " bytes of text");
    text_ += piece;
  }
  void AppendRepeated(char c, uint64_t count) {
    // Checked before allocating, since a tiny element can ask for 2^40 spaces.
    if (count > cap_ - text_.size())
      throw ReadFailure("a cell holds more than " + std::to_string(cap_) + " bytes of text");
    text_.append(count, c);
  }
  std::string Take() { return std::move(text_); }

 private:
  uint64_t cap_;
  std::string text_;
};

// Returns whether the walk should go into the element's children.
bool AppendElement(TextBuilder& out, pugi::xml_node node) {
  const std::string_view name = LocalName(node.name());
  if (name == "s") {
    const auto count = ParseCount(LocalAttribute(node, "c").value(), 0, 1LL << 40);
    // A missing or invalid count means one space; an explicit 0 adds none.
    out.AppendRepeated(' ', count ? static_cast<uint64_t>(*count) : 1);
    return false;
  }
  if (name == "tab") out.AppendRepeated('\t', 1);
  if (name == "line-break") out.AppendRepeated('\n', 1);
  return name != "annotation" && name != "note" && name != "tab" && name != "line-break";
}

// Depth-first without recursion: hostile files may nest spans very deeply.
void AppendParagraph(TextBuilder& out, pugi::xml_node paragraph) {
  pugi::xml_node node = paragraph.first_child();
  while (node) {
    bool descend = false;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
      out.Append(node.value());
    else if (node.type() == pugi::node_element)
      descend = AppendElement(out, node);
    // Skipped and childless elements fall through to the next sibling, or to that of the nearest
    // ancestor that has one, but never beyond the paragraph.
    if (descend && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != paragraph && !node.next_sibling()) node = node.parent();
    if (node == paragraph) break;
    node = node.next_sibling();
  }
}

}  // namespace

std::string OdsCellText(pugi::xml_node cell, uint64_t cap) {
  TextBuilder out(cap);
  bool first = true;
  for (pugi::xml_node p = cell.first_child(); p; p = p.next_sibling()) {
    if (!IsElement(p, "p") && !IsElement(p, "h")) continue;
    // Put before each paragraph but the first, so "a", "" and "b" give "a\n\nb".
    if (!first) out.Append("\n");
    first = false;
    AppendParagraph(out, p);
  }
  return out.Take();
}

}  // namespace spreadsheet::io
