#include "platform/spreadsheet/view/SectionEdges.h"

#include <algorithm>

namespace spreadsheet::view {

SectionEdges::SectionEdges(const QHeaderView& header, int frozen)
    : header_(&header),
      count_(header.count()),
      first_(std::clamp(frozen, 0, count_)),
      start_(first_ < count_ ? header.sectionPosition(first_) : 0) {}

int SectionEdges::of(int section) const {
  if (section <= first_ || first_ >= count_) return 0;
  return header_->sectionPosition(std::min(section, count_ - 1)) - start_;
}

int SectionEdges::sectionAt(int offset) const {
  int low = first_, high = count_ - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (of(middle) <= offset) low = middle;
    else high = middle - 1;
  }
  return low;
}

int SectionEdges::floor(int offset) const { return offset <= 0 ? 0 : of(sectionAt(offset)); }

int SectionEdges::ceil(int offset) const {
  if (offset <= 0) return 0;
  const int section = sectionAt(offset);
  return of(section) == offset ? offset : of(section + 1);
}

int SectionEdges::nearest(int offset) const {
  const int before = floor(offset), after = ceil(offset);
  return offset - before <= after - offset ? before : after;
}

int SectionEdges::toward(int from, int to) const { return to > from ? ceil(to) : floor(to); }

int SectionEdges::step(int from, int sections) const { return of(sectionAt(from) + sections); }

int SectionEdges::page(int from, int room, bool forward) const {
  if (forward) return std::max(floor(from + room), step(from, 1));
  return std::min(ceil(from - room), step(from, -1));
}

int SectionEdges::last(int room) const {
  if (first_ >= count_) return 0;
  return ceil(header_->length() - start_ - room);
}

int SectionEdges::show(int from, int section, int room, QAbstractItemView::ScrollHint hint) const {
  const int start = of(section);
  const int end = start + header_->sectionSize(section);
  switch (hint) {
    case QAbstractItemView::PositionAtTop: return start;
    case QAbstractItemView::PositionAtBottom: return std::min(start, ceil(end - room));
    case QAbstractItemView::PositionAtCenter: return std::min(start, nearest((start + end - room) / 2));
    case QAbstractItemView::EnsureVisible: break;
  }
  if (start < from) return start;
  if (end > from + room) return std::min(start, ceil(end - room));
  return from;
}

}  // namespace spreadsheet::view
