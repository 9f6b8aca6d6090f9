#pragma once

#include <QPointer>
#include <QToolButton>

#include "platform/qt/Mirror.h"

namespace qtview {

// An up-down control: two arrow buttons that step it (ui::input::StepUpDown). Aligned to its
// buddy, it sits at the buddy's edge, as tall as the buddy, and the buddy gives up the room;
// with UDS_ARROWKEYS the Up and Down keys in the buddy step it too.
class UpDownMirror final : public Mirror {
public:
    UpDownMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Place(const DialogUnits& units, const ui::Layout& layout) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuddyWidget() const;
    void Step(int delta);

    ui::UINT m_style;
    ui::WindowHandle m_buddy;
    QPointer<QWidget> m_buddyWidget;
    QToolButton* m_up;
    QToolButton* m_down;
};

class MirrorFactory;
// UpDownMirror shows up-down controls.
void RegisterUpDownMirror(MirrorFactory& factory);

}  // namespace qtview
