#include "platform/qt/GroupBoxMirror.h"

namespace qtview {

GroupBoxMirror::GroupBoxMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new GroupFrame(parent)), m_frame(static_cast<GroupFrame*>(Widget())) {}

}  // namespace qtview
