/*
 * On X11, overwrites both name properties of a window with zero-length text, the UTF-8 one and the
 * older WM_NAME; on builds without xcb it does nothing.
 */
#include "app/EmptyTitle.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  // The 0 lets the server create the atom when it is missing. The reply is ours to free, and a
  // null one, after a failed request, becomes XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace
#endif

void KeepTitleEmpty(QWidget& window) {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Null when the program runs on another platform plugin, such as Wayland.
  if (!x11) return;
  xcb_connection_t* connection = x11->connection();
  // Made now, with the toolkit's title, so that it is ours to overwrite.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t netName = InternAtom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
  if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, nullptr);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  // Requests are buffered, so without this the change could wait.
  xcb_flush(connection);
#else
  (void)window;
#endif
}
