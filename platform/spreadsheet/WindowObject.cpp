// The window of a workbook: only its frozen panes matter here.
#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

namespace {
enum WindowMember : automation::MemberId { kFreezePanes };
const automation::Members kWindowMembers{{kFreezePanes, "FreezePanes"}};
}  // namespace

const automation::Members& WindowObject::members() const { return kWindowMembers; }

bool WindowObject::dispatch(Kind kind, automation::Member member, Args args, const Value* value,
                            Value& result) {
  requireOpen(book_);
  const std::string_view name = member.name;
  automation::requireArgs(args, 0, 0, name);
  Workbook& model = book_->model;
  if (member.id != kFreezePanes || kind == Kind::Call) return false;
  if (kind == Kind::Get) {
    result = Value(model.sheets().at(model.activeSheet())->frozenAt().has_value());
    return true;
  }
  Sheet& sheet = model.writableSheet(model.activeSheet());
  // Frozen above and left of the selection; at A1 there is nothing to freeze.
  const CellRef at = sheet.selection();
  bool freeze = automation::boolArg(*value, name) && !(at.row == 1 && at.column == 1);
  sheet.freezeAt(freeze ? std::optional<CellRef>(at) : std::nullopt);
  model.markChanged();
  return true;
}

}  // namespace spreadsheet
