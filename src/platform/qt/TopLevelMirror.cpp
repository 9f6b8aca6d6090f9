#include "platform/qt/TopLevelMirror.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/qt/MenuBuilder.h"
#include "platform/qt/MirrorFactory.h"
#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtView.h"
#include "platform/qt/Text.h"
#include "ui/Dialog.h"
#include "ui/Input.h"
#include "ui/MessageBox.h"
#include "ui/Messages.h"
#include "ui/PropertySheet.h"

namespace qtview {

namespace {

// The tab row above a sheet's pages, in dialog units; the pages start right below it.
constexpr int kTabHeight = 14;
// Marks widgets that are background: a right click on them is a click into the window's
// empty area.
constexpr const char* kBackgroundProperty = "tavolinBackground";

ui::FontSpec FontOf(ui::Window& window) {
    if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) return dialog->Template().font;
    if (auto* sheet = dynamic_cast<ui::PropertySheet*>(&window); sheet != nullptr && sheet->GetPageCount() > 0) {
        return sheet->GetPage(0).Template().font;
    }
    return {"MS Shell Dlg", 8};
}

QWidget* OwnerWidget(QtView& view, ui::Window& window) {
    ui::Window* owner = window.GetOwner();
    Mirror* mirror = owner != nullptr ? view.MirrorOf(owner->Handle()) : nullptr;
    return mirror != nullptr ? mirror->Widget() : nullptr;
}

QWidget* MakeWindow(QtView& view, ui::Window& window) {
    QWidget* owner = OwnerWidget(view, window);
    Qt::WindowFlags flags = (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint;
    if (window.Style() & ui::WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (window.Style() & ui::WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    auto* widget = new QWidget(nullptr, flags);
    if (owner != nullptr) {
        // Modal to the owner, which the framework disables meanwhile; the owner is no Qt
        // parent, so each window goes when its own model goes.
        widget->setWindowModality(Qt::WindowModal);
        widget->winId();
        owner->winId();
        widget->windowHandle()->setTransientParent(owner->windowHandle());
    }
    return widget;
}

}  // namespace

TopLevelMirror::TopLevelMirror(QtView& view, ui::Window& window)
    : Mirror(view, window, MakeWindow(view, window)), m_units(DialogFont(FontOf(window))) {
    QWidget* widget = Widget();
    widget->setFont(DialogFont(FontOf(window)));
    widget->setFixedSize(m_units.X(window.GetLayout().cx), m_units.Y(window.GetLayout().cy));
    widget->setObjectName(QStringLiteral("window%1").arg(window.GetDlgCtrlID()));
    if (window.Kind() == ui::WindowKind::PropertySheet) BuildTabs(window);
}

void TopLevelMirror::BuildTabs(ui::Window& window) {
    auto& sheet = dynamic_cast<ui::PropertySheet&>(window);
    int pageWidth = 0;
    int pageHeight = 0;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        pageWidth = std::max(pageWidth, sheet.GetPage(i).Template().cx);
        pageHeight = std::max(pageHeight, sheet.GetPage(i).Template().cy);
    }
    // The pages sit as far from the left edge as from the top of the tabs.
    int margin = (sheet.GetLayout().cx - pageWidth) / 2;
    QRect pages(m_units.X(margin), m_units.Y(margin + kTabHeight), m_units.X(pageWidth), m_units.Y(pageHeight));

    auto* pane = new QFrame(Widget());
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setProperty(kBackgroundProperty, true);
    pane->setGeometry(pages.adjusted(-2, -1, 2, 2));

    m_tabs = new QTabBar(Widget());
    m_tabs->setObjectName(QStringLiteral("tabRow"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    // Every caption in full: the sheet is wide enough for all tabs side by side.
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->setUsesScrollButtons(false);
    m_syncingTabs = true;
    for (int i = 0; i < sheet.GetPageCount(); ++i) m_tabs->addTab(ToQString(sheet.GetPage(i).Caption()));
    m_syncingTabs = false;
    m_tabs->setGeometry(pages.left(), m_units.Y(margin), pages.width(), pages.top() - m_units.Y(margin));
    QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { OnTabChanged(index); });
    m_tabs->installEventFilter(this);
}

void TopLevelMirror::ChildBuilt(ui::Window& window) {
    auto* sheet = dynamic_cast<ui::PropertySheet*>(&window);
    if (sheet == nullptr || m_tabs == nullptr) return;
    std::vector<ui::Window*> order;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        const ui::PropertyPage& page = sheet->GetPage(i);
        if (page.IsCreated()) order.insert(order.end(), page.Children().begin(), page.Children().end());
    }
    for (int id : {ui::PropertySheet::kOkId, ui::PropertySheet::kCancelId}) {
        if (ui::Window* button = sheet->GetDlgItem(id)) order.push_back(button);
    }
    // Only one page shows at a time, and Tab passes over what is hidden.
    QWidget* previous = m_tabs;
    for (ui::Window* control : order) {
        QWidget* widget = View().WidgetOf(*control);
        if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Tab brought the focus to the tab row: the sheet has it, so that Enter presses OK and not the
// button that had the focus before.
void TopLevelMirror::OnTabsFocused(Qt::FocusReason reason) {
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
    ui::Window* model = Model();
    if (model == nullptr || model->HasFocus()) return;
    QtView::InputScope scope(View());
    ui::input::Focus(*model);
}

void TopLevelMirror::OnTabChanged(int index) {
    if (m_syncingTabs) return;
    if (auto* sheet = ModelAs<ui::PropertySheet>()) {
        QtView::InputScope scope(View());
        ui::input::SelectTab(*sheet, index);
    }
    // Refused (the page kept the user), or the sheet went meanwhile: the bar shows the model.
    if (auto* sheet = ModelAs<ui::PropertySheet>()) Sync(*sheet, ui::Change::ActivePage);
}

void TopLevelMirror::FitContents(ui::Window& window) {
    auto* dialog = dynamic_cast<ui::Dialog*>(&window);
    if (dialog == nullptr || dialog->Template().id != ui::kMessageBoxTemplateId) return;
    ui::Window* text = window.GetDlgItem(ui::kMessageBoxTextId);
    Mirror* mirror = text != nullptr ? View().MirrorOf(text->Handle()) : nullptr;
    auto* label = mirror != nullptr ? qobject_cast<QLabel*>(mirror->Widget()) : nullptr;
    if (label == nullptr) return;
    // The template guesses the text's size; the font decides it.
    int extra = label->heightForWidth(label->width()) - label->height();
    if (extra <= 0) return;
    int labelBottom = label->geometry().bottom();
    label->resize(label->width(), label->height() + extra);
    for (QWidget* child : Widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != label && child->geometry().top() > labelBottom) child->move(child->x(), child->y() + extra);
    }
    Widget()->setFixedSize(Widget()->width(), Widget()->height() + extra);
}

void TopLevelMirror::SetText(const QString& text) { Widget()->setWindowTitle(text); }

void TopLevelMirror::Sync(ui::Window& window, ui::Change change) {
    QWidget* widget = Widget();
    if (widget == nullptr) return;
    switch (change) {
        case ui::Change::Visible: ShowWindowState(window); break;
        case ui::Change::Icon:
            widget->setWindowIcon(window.IconId() == kProgramIconId ? ProgramIcon() : QIcon());
            break;
        case ui::Change::Focus:
            // A sheet's own focus is its tab row's.
            if (m_tabs != nullptr) m_tabs->setFocus(Qt::OtherFocusReason);
            if (widget->isVisible()) {
                widget->raise();
                widget->activateWindow();
            }
            break;
        case ui::Change::ActivePage:
            if (auto* sheet = dynamic_cast<ui::PropertySheet*>(&window); sheet != nullptr && m_tabs != nullptr) {
                m_syncingTabs = true;
                m_tabs->setCurrentIndex(sheet->GetActiveIndex());
                m_syncingTabs = false;
            }
            break;
        case ui::Change::Enabled:
            // A disabled top-level window refuses input in the model; it is not drawn grayed.
            break;
        default: Mirror::Sync(window, change); break;
    }
}

void TopLevelMirror::ShowWindowState(ui::Window& window) {
    QWidget* widget = Widget();
    if (!window.IsWindowVisible()) {
        if (widget->isVisible()) widget->hide();
        return;
    }
    if (!m_placed) {
        PlaceOnScreen(window);
        m_placed = true;
    }
    if (window.IsIconic()) {
        if (!widget->isVisible() || !widget->isMinimized()) widget->showMinimized();
    } else if (widget->isMinimized()) {
        widget->showNormal();
    } else if (!widget->isVisible()) {
        widget->show();
    }
}

void TopLevelMirror::PlaceOnScreen(ui::Window& window) {
    QWidget* widget = Widget();
    QWidget* owner = OwnerWidget(View(), window);
    // Centred over an owner on screen; otherwise where the user looks first, on the primary
    // monitor (Qt's default for a window not yet shown is the monitor at the desktop's corner).
    const bool overOwner = owner != nullptr && owner->isVisible();
    QScreen* screen = overOwner ? owner->screen() : QGuiApplication::primaryScreen();
    QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect around = overOwner ? owner->frameGeometry() : available;
    QRect frame(QPoint(0, 0), widget->size());
    frame.moveCenter(around.center());
    frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    widget->move(frame.topLeft());
}

void TopLevelMirror::OnModalStarted() {
    QWidget* widget = Widget();
    if (widget == nullptr || !widget->isVisible()) return;
    widget->raise();
    widget->activateWindow();
}

void TopLevelMirror::AfterInput(ui::Window& window) {
    // What the user asked for (close, minimise, restore) arrives as a posted command: the
    // window shows the outcome once the loop has handled it.
    View().SyncWhenIdle(window.Handle());
}

void TopLevelMirror::OnWindowStateChanged() {
    ui::Window* model = Model();
    QWidget* widget = Widget();
    if (model == nullptr || widget == nullptr || !widget->isVisible()) return;
    bool minimized = widget->isMinimized();
    if (minimized == model->IsIconic()) return;
    if (minimized) {
        Act<ui::Window>([](ui::Window& window) { ui::input::PressMinimize(window); });
    } else {
        Act<ui::Window>([](ui::Window& window) { ui::input::ChooseSystemCommand(window, ui::SC_RESTORE); });
    }
}

bool TopLevelMirror::OnContextMenu(const QPoint& position, const QPoint& globalPosition) {
    // Group frames let clicks through, so they never stand under the pointer here.
    QWidget* under = Widget()->childAt(position);
    bool empty = under == nullptr || qobject_cast<QLabel*>(under) != nullptr ||
                 under->property(kBackgroundProperty).toBool();
    ui::Window* model = Model();
    if (!empty || model == nullptr) return false;
    ui::Menu* menu = ui::input::OpenSystemMenu(*model);
    if (menu == nullptr) return false;
    if (!m_systemMenu) {
        m_systemMenu = new QMenu(Widget());
        m_systemMenu->setFont(Widget()->font());
    }
    m_systemMenu->clear();
    FillMenu(*m_systemMenu, *menu, [this](ui::UINT command) {
        Act<ui::Window>([&](ui::Window& window) { ui::input::ChooseSystemCommand(window, command); });
    });
    m_systemMenu->popup(globalPosition);
    return true;
}

bool TopLevelMirror::OnKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl+Tab and Ctrl+PageDown go to the next page of a sheet, with Shift or PageUp back.
    if (m_tabs != nullptr && (modifiers & Qt::ControlModifier)) {
        int step = 0;
        if (key == Qt::Key_Tab || key == Qt::Key_PageDown) step = 1;
        if (key == Qt::Key_Backtab || key == Qt::Key_PageUp) step = -1;
        if (step != 0) {
            Act<ui::PropertySheet>([step](ui::PropertySheet& model) { ui::input::TurnPage(model, step); });
            return true;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Act<ui::Window>([](ui::Window& window) { ui::input::PressEnter(window); });
        return true;
    }
    if (key == Qt::Key_Escape) {
        Act<ui::Window>([](ui::Window& window) { ui::input::PressEscape(window); });
        return true;
    }
    return false;
}

bool TopLevelMirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabs && event->type() == QEvent::FocusIn) {
        OnTabsFocused(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    if (watched != Widget()) return Mirror::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Close:
            // The close box asks; the model decides, and closes the window itself.
            event->ignore();
            Act<ui::Window>([](ui::Window& window) { ui::input::PressCloseBox(window); });
            return true;
        case QEvent::WindowStateChange: OnWindowStateChanged(); break;
        case QEvent::KeyPress:
            if (OnKey(static_cast<QKeyEvent*>(event)->key(), static_cast<QKeyEvent*>(event)->modifiers())) return true;
            break;
        case QEvent::ContextMenu: {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            QPoint global = menuEvent->globalPos();
            if (OnContextMenu(Widget()->mapFromGlobal(global), global)) return true;
            break;
        }
        default: break;
    }
    return Mirror::eventFilter(watched, event);
}

void RegisterTopLevelMirror(MirrorFactory& factory) {
    auto make = [](QtView& view, ui::Window& window) { return new TopLevelMirror(view, window); };
    factory.AddTopLevel(ui::WindowKind::Dialog, make);
    factory.AddTopLevel(ui::WindowKind::PropertySheet, make);
}

}  // namespace qtview
