// The window of a workbook: only its frozen panes matter here.
#include "platform/spreadsheet/Objects.h"

namespace spreadsheet {

namespace {
enum WindowMember : automation::MemberId { kFreezePanes };
const automation::Members kWindowMembers{{kFreezePanes, "FreezePanes"}};
}  // namespace

const automation::Members& WindowObject::GetMembers() const { return kWindowMembers; }

bool WindowObject::Dispatch(Kind kind, automation::Member member, Args args, const Value* value,
                            Value& result) {
  RequireOpen(book_);
  const std::string_view name = member.name;
  automation::RequireArgs(args, 0, 0, name);
  Workbook& model = book_->model;
  if (member.id != kFreezePanes || kind == Kind::Call) return false;
  if (kind == Kind::Get) {
    result = Value(model.Sheets().at(model.ActiveSheet())->FrozenAt().has_value());
    return true;
  }
  Sheet& sheet = model.WritableSheet(model.ActiveSheet());
  // Frozen above and left of the selection; at A1 there is nothing to freeze.
  const CellRef at = sheet.Selection();
  bool freeze = automation::BoolArg(*value, name) && !(at.row == 1 && at.column == 1);
  sheet.FreezeAt(freeze ? std::optional<CellRef>(at) : std::nullopt);
  model.MarkChanged();
  return true;
}

}  // namespace spreadsheet
