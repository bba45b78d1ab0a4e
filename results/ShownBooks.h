#pragma once
// What the window's tools know of what they show, kept on their side: the
// window names a book by its handle and a sheet by its lens, and asks
// nothing of either. A book maps to what it was made from; a lens to what
// it is beyond a plain one.
#include <QPointer>
#include <map>
#include <memory>

#include "platform/spreadsheet/view/BookPresenter.h"
#include "results/LinkLens.h"
#include "results/ResultSource.h"
#include "results/TrendLens.h"

namespace results {

// A lens as it was made: a sheet of links, a trend's sheet, or neither.
struct LensKind {
  QPointer<AlarmLens> alarms;  // either of the two
  QPointer<LinkLens> links;
  QPointer<TrendLens> trend;
};

class ShownBooks {
 public:
  using BookHandle = spreadsheet::view::BookHandle;

  void SetSource(const BookHandle& book, const ResultSource& source) {
    std::erase_if(sources_, [](const auto& entry) { return entry.first.expired(); });
    sources_[book] = source;
  }
  // Null for a book not made in this run.
  const ResultSource* SourceOf(const BookHandle& book) const {
    const auto found = sources_.find(book);
    return found == sources_.end() ? nullptr : &found->second;
  }

  // A lens of links or of a trend; a lens gone leaves nulls behind, and a
  // new one at its address replaces them.
  void Made(const spreadsheet::view::SheetLens* lens, LensKind kind) {
    std::erase_if(lenses_, [](const auto& entry) { return !entry.second.alarms; });
    lenses_[lens] = kind;
  }
  // Empty for a plain lens.
  LensKind KindOf(const spreadsheet::view::SheetLens* lens) const {
    const auto found = lenses_.find(lens);
    return found == lenses_.end() ? LensKind{} : found->second;
  }

 private:
  std::map<std::weak_ptr<const spreadsheet::OpenBook>, ResultSource, std::owner_less<>> sources_;
  std::map<const spreadsheet::view::SheetLens*, LensKind> lenses_;
};

}  // namespace results
