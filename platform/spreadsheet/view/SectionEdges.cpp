/*
 * Converts between pixel offsets and section edges along one header. Of gives a section's offset,
 * SectionAt searches those offsets for the section, and the other methods combine the two. The
 * count and the start are taken once while positions are read from the header later, so an object
 * holds good only until the sections change.
 */
#include "platform/spreadsheet/view/SectionEdges.h"

#include <algorithm>

namespace spreadsheet::view {

SectionEdges::SectionEdges(const QHeaderView& header, int frozen)
    : header_(&header),
      count_(header.count()),
      first_(std::clamp(frozen, 0, count_)),
      start_(first_ < count_ ? header.sectionPosition(first_) : 0) {}

int SectionEdges::Of(int section) const {
  if (section <= first_ || first_ >= count_) return 0;
  // The upper bound lets Ceil and Step ask for a section past the end.
  return header_->sectionPosition(std::min(section, count_ - 1)) - start_;
}

int SectionEdges::SectionAt(int offset) const {
  int low = first_, high = count_ - 1;
  while (low < high) {
    // Rounded up so that the range always shrinks: with low 3 and high 4, a middle of 3 would
    // repeat forever.
    const int middle = low + (high - low + 1) / 2;
    if (Of(middle) <= offset) low = middle;
    else high = middle - 1;
  }
  return low;
}

int SectionEdges::Floor(int offset) const { return offset <= 0 ? 0 : Of(SectionAt(offset)); }

int SectionEdges::Ceil(int offset) const {
  if (offset <= 0) return 0;
  const int section = SectionAt(offset);
  return Of(section) == offset ? offset : Of(section + 1);
}

int SectionEdges::Nearest(int offset) const {
  const int before = Floor(offset), after = Ceil(offset);
  // A tie goes to the earlier edge.
  return offset - before <= after - offset ? before : after;
}

int SectionEdges::Toward(int from, int to) const { return to > from ? Ceil(to) : Floor(to); }

int SectionEdges::Step(int from, int sections) const { return Of(SectionAt(from) + sections); }

int SectionEdges::PageStep(int from, int room, bool forward) const {
  // With sections 100 wide, room 250 and from 200, Floor(450) gives 400, the section that was cut
  // off. Step takes over when one section fills the room.
  if (forward) return std::max(Floor(from + room), Step(from, 1));
  return std::min(Ceil(from - room), Step(from, -1));
}

int SectionEdges::Last(int room) const {
  if (first_ >= count_) return 0;
  return Ceil(header_->length() - start_ - room);
}

int SectionEdges::Show(int from, int section, int room, QAbstractItemView::ScrollHint hint) const {
  const int start = Of(section);
  const int end = start + header_->sectionSize(section);
  switch (hint) {
    case QAbstractItemView::PositionAtTop: return start;
    case QAbstractItemView::PositionAtBottom: return std::min(start, Ceil(end - room));
    case QAbstractItemView::PositionAtCenter: return std::min(start, Nearest((start + end - room) / 2));
    case QAbstractItemView::EnsureVisible: break;
  }
  if (start < from) return start;
  // A section from 300 to 400 in a room of 250 gives Ceil(150), which is 200 when sections are 100
  // wide.
  if (end > from + room) return std::min(start, Ceil(end - room));
  return from;
}

}  // namespace spreadsheet::view
