#pragma once
// Where the scrolled part of a table may start along one of its headers: at
// the edge of a whole section beside the frozen ones, never within one, as a
// spreadsheet program scrolls beside frozen panes. An offset is what the
// view's scroll bar holds: pixels past the unscrolled place of the first
// section that is not frozen. Sections are taken in their own order (the
// window never moves them); a hidden one has no width of its own.
#include <QAbstractItemView>
#include <QHeaderView>

namespace spreadsheet::view {

class SectionEdges {
 public:
  // The edges of `header`'s sections after its first `frozen` ones.
  SectionEdges(const QHeaderView& header, int frozen);

  // The offset that puts `section` first; a frozen section gives 0, one
  // past the end the last section's offset.
  int Of(int section) const;
  // The section first in view at `offset`: the last one starting at or before it.
  int SectionAt(int offset) const;

  // The edge at or before `offset`, at or after it (at most the last
  // section's), and the nearer of the two.
  int Floor(int offset) const;
  int Ceil(int offset) const;
  int Nearest(int offset) const;
  // The edge a move from one edge to `to` heads for: even a small move
  // reaches the next section.
  int Toward(int from, int to) const;
  // `sections` sections on from the edge `from`, or back when negative.
  int Step(int from, int sections) const;
  // A page on, where `room` pixels show the scrolled sections: the first
  // section not whole in view comes first; a page back ends where the
  // first one began. Either moves by one section at least.
  int PageStep(int from, int room, bool forward) const;
  // The largest offset: the last section whole in `room`, or at its own
  // edge when it is wider than that.
  int Last(int room) const;
  // Where `section` is shown as `hint` asks, from the edge `from`: a
  // section wider than `room` is shown from its start.
  int Show(int from, int section, int room, QAbstractItemView::ScrollHint hint) const;

 private:
  const QHeaderView* header_;
  int count_;
  int first_;  // the first section that scrolls
  int start_;  // its unscrolled place
};

}  // namespace spreadsheet::view
