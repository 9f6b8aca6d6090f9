#pragma once

#include <QLabel>

#include "platform/qt/Mirror.h"

namespace qtview {

// Static texts and icons. Texts wrap at the control's width, as static texts do; a '&' marks
// a mnemonic that moves the focus to the next control. An icon control shows the program's
// icon at its own size, whatever the template's width and height.
class StaticMirror final : public Mirror {
public:
    StaticMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Place(const DialogUnits& units, const ui::Layout& layout) override;
    void Sync(ui::Window& window, ui::Change change) override;

    bool IsIcon() const { return m_icon; }
    // For labels with a mnemonic: the control the mnemonic focuses.
    void SetBuddy(QWidget* buddy);

protected:
    void SetText(const QString& text) override;

private:
    QLabel* m_label;
    bool m_icon;
};

// The label text of a static: "&&" is a '&', a single '&' marks the mnemonic.
QString WithoutMnemonic(const QString& text);

class MirrorFactory;
// StaticMirror shows labels and icons.
void RegisterStaticMirror(MirrorFactory& factory);

}  // namespace qtview
