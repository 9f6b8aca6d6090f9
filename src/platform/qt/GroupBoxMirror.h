#pragma once

#include "platform/qt/GroupFrame.h"
#include "platform/qt/Mirror.h"

namespace qtview {

// A group box: a frame with a title. The controls inside it are the dialog's, not the box's:
// it is drawn behind them and takes no input.
class GroupBoxMirror final : public Mirror {
public:
    GroupBoxMirror(QtView& view, ui::Window& window, QWidget* parent);

protected:
    void SetText(const QString& text) override { m_frame->SetTitle(text); }

private:
    GroupFrame* m_frame;
};

class MirrorFactory;
// GroupBoxMirror shows group boxes.
void RegisterGroupBoxMirror(MirrorFactory& factory);

}  // namespace qtview
