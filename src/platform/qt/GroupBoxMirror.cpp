/*
 * Builds a group box's widget as a GroupFrame, whose title takes the window's text.
 */
#include "platform/qt/GroupBoxMirror.h"

#include "platform/qt/MirrorFactory.h"

namespace qtview {

// m_frame is the widget Widget() returns, cast once for SetText.
GroupBoxMirror::GroupBoxMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new GroupFrame(parent)), m_frame(static_cast<GroupFrame*>(Widget())) {}

void RegisterGroupBoxMirror(MirrorFactory& factory) {
    factory.AddControl<GroupBoxMirror>(ui::WindowKind::GroupBox);
}

}  // namespace qtview
