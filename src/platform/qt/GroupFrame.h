#pragma once

#include <QWidget>

namespace qtview {

// The frame of a group box as dialog templates expect it: the title sits on the top edge of
// the frame, so the frame's inside is the whole rectangle below the title's middle. Qt's own
// group boxes put the title above their frame and would push the frame into the controls.
// Clicks pass through it to the dialog, as they do through a group box.
class GroupFrame final : public QWidget {
public:
    explicit GroupFrame(QWidget* parent);

    void SetTitle(const QString& title);
    const QString& Title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

}  // namespace qtview
