/*
 * Shows the Label and Icon controls as QLabel widgets, both registered with the factory. The
 * constructor decides once, from the window's kind, whether the label is an icon, and every later
 * method branches on that. An icon skips text setup, ignores text, always takes a fixed 32-pixel
 * square, and loads its pixmap on a Text change. A text label wraps, takes its alignment from the
 * style bits, and strips mnemonics only while it has no buddy.
 */
#include "platform/qt/StaticMirror.h"

#include "platform/qt/MirrorFactory.h"
#include "platform/qt/ProgramIcon.h"

namespace qtview {

namespace {
constexpr ui::UINT kStaticCenter = 0x0001;  // SS_CENTER
constexpr ui::UINT kStaticRight = 0x0002;   // SS_RIGHT
constexpr int kIconSize = 32;
}  // namespace

// A '&' followed by another character is dropped and that character kept, so "&&" gives "&" and
// "Save &As" gives "Save As"; a trailing lone '&' stays.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain.append(text[i]);
    }
    return plain;
}

StaticMirror::StaticMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new QLabel(parent)), m_label(static_cast<QLabel*>(Widget())),
      m_icon(window.Kind() == ui::WindowKind::Icon) {
    m_label->setFocusPolicy(Qt::NoFocus);
    if (m_icon) {
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (window.Style() & kStaticCenter) horizontal = Qt::AlignHCenter;
    // Right is tested after center, so a style with both bits ends right-aligned.
    if (window.Style() & kStaticRight) horizontal = Qt::AlignRight;
    m_label->setAlignment(horizontal | Qt::AlignTop);
}

void StaticMirror::SetBuddy(QWidget* buddy) { m_label->setBuddy(buddy); }

void StaticMirror::SetText(const QString& text) {
    if (m_icon) return;
    // With a buddy the label itself turns the '&' into a mnemonic.
    m_label->setText(m_label->buddy() != nullptr ? text : WithoutMnemonic(text));
}

void StaticMirror::Place(const DialogUnits& units, const ui::Layout& layout) {
    if (!m_icon) {
        Mirror::Place(units, layout);
        return;
    }
    // The layout's cx and cy are ignored; only its position is converted.
    m_label->setGeometry(units.X(layout.x), units.Y(layout.y), kIconSize, kIconSize);
}

void StaticMirror::Sync(ui::Window& window, ui::Change change) {
    // Only the program icon's resource id yields a pixmap; other ids leave the label unchanged.
    if (m_icon && change == ui::Change::Text) {
        if (window.ResourceId() == kProgramIconId) {
            m_label->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
        }
        return;
    }
    Mirror::Sync(window, change);
}

void RegisterStaticMirror(MirrorFactory& factory) {
    factory.AddControl<StaticMirror>(ui::WindowKind::Label);
    factory.AddControl<StaticMirror>(ui::WindowKind::Icon);
}

}  // namespace qtview
