/*
 * Shows an up-down control as a plain box holding two auto-repeating arrow buttons, one above the
 * other. Every click goes through Step to ui::input::StepUpDown, and so does, with UDS_ARROWKEYS,
 * each Up or Down key press in the buddy's widget. The buddy's widget is looked up once, at
 * construction, so alignment and arrow keys only work if the buddy's mirror already exists by
 * then.
 */
#include "platform/qt/UpDownMirror.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/MirrorFactory.h"
#include "platform/qt/QtView.h"
#include "ui/Input.h"
#include "ui/Messages.h"
#include "ui/UpDown.h"

namespace qtview {

namespace {

constexpr ui::UINT kAlignLeft = 0x0008;  // UDS_ALIGNLEFT

// Auto-repeat makes a held button keep emitting clicked, so holding an arrow keeps stepping.
// NoFocus leaves keyboard focus in the buddy. The Ignored size policies let the layout size both
// buttons to the box rather than to their size hints.
QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

}  // namespace

UpDownMirror::UpDownMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new QWidget(parent)), m_style(window.Style()) {
    auto& upDown = dynamic_cast<ui::UpDownControl&>(window);
    m_buddy = upDown.Buddy();
    QWidget* box = Widget();
    box->setFocusPolicy(Qt::NoFocus);
    m_up = MakeArrow(Qt::UpArrow, box);
    m_down = MakeArrow(Qt::DownArrow, box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    QObject::connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    QObject::connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });

    m_buddyWidget = BuddyWidget();
    if (m_buddyWidget && (m_style & ui::UDS_ARROWKEYS)) m_buddyWidget->installEventFilter(this);
}

QWidget* UpDownMirror::BuddyWidget() const {
    Mirror* buddy = View().MirrorOf(m_buddy);
    return buddy != nullptr ? buddy->Widget() : nullptr;
}

void UpDownMirror::Step(int delta) {
    Act<ui::UpDownControl>([&](ui::UpDownControl& control) { ui::input::StepUpDown(control, delta); });
}

void UpDownMirror::Place(const DialogUnits& units, const ui::Layout& layout) {
    QRect own = units.ToPixels(layout);
    // Without a buddy widget, or with neither alignment bit set, the control keeps its own
    // template rectangle.
    if (!m_buddyWidget || (m_style & (ui::UDS_ALIGNRIGHT | kAlignLeft)) == 0) {
        Widget()->setGeometry(own);
        return;
    }
    QRect buddy = m_buddyWidget->geometry();
    // Example: own width 14 and a buddy 60x20 at x=100 give a width of min(14, 30) = 14.
    // Right-aligned, the arrows take x 146 to 159 and the buddy shrinks to 46 wide. The cap at
    // half the buddy's width keeps the buddy from giving up more than half its room.
    int width = std::min(own.width(), buddy.width() / 2);
    if (m_style & ui::UDS_ALIGNRIGHT) {
        Widget()->setGeometry(buddy.right() + 1 - width, buddy.top(), width, buddy.height());
        m_buddyWidget->setGeometry(buddy.left(), buddy.top(), buddy.width() - width, buddy.height());
    } else {
        Widget()->setGeometry(buddy.left(), buddy.top(), width, buddy.height());
        m_buddyWidget->setGeometry(buddy.left() + width, buddy.top(), buddy.width() - width, buddy.height());
    }
}

// Up and Down are consumed by returning true, so the buddy never sees them. Every other event, and
// every event of another object, goes on to Mirror's filter.
bool UpDownMirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddyWidget && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return Mirror::eventFilter(watched, event);
}

void RegisterUpDownMirror(MirrorFactory& factory) {
    factory.AddControl<UpDownMirror>(ui::WindowKind::UpDown);
}

}  // namespace qtview
