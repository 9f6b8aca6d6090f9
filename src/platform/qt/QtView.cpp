#include "platform/qt/QtView.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QThread>
#include <chrono>
#include <climits>
#include <vector>

#include "platform/qt/DialogFont.h"
#include "platform/qt/TextFit.h"
#include "platform/qt/MenuBuilder.h"
#include "platform/qt/Mirror.h"
#include "platform/qt/MirrorFactory.h"
#include "platform/qt/StaticMirror.h"
#include "platform/qt/TopLevelMirror.h"
#include "ui/Input.h"
#include "ui/ListBox.h"
#include "ui/PopupMenu.h"
#include "ui/Runtime.h"
#include "ui/Window.h"

namespace qtview {

namespace {

// Deletes what deleteLater left. Qt deletes an object posted for deletion outside any event
// handler only when an event loop it ran returns; no Qt loop runs here (the framework's loop
// does the waiting), so the view asks for it when no widget event is under way.
void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool HasMnemonic(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (i + 1 < text.size() && text[i + 1] != '&') return true;
        ++i;
    }
    return false;
}

}  // namespace

QtView::QtView() : m_guiThread(QThread::currentThread()) {
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
}

QtView::~QtView() {
    ClosePopupMenu();
    std::vector<QWidget*> windows;
    for (auto& [handle, mirror] : m_mirrors) {
        mirror->Detach();
        if (mirror->Widget() != nullptr && mirror->Widget()->isWindow()) windows.push_back(mirror->Widget());
    }
    m_mirrors.clear();
    for (QWidget* window : windows) delete window;
    DeleteDeferred();
}

Mirror* QtView::MirrorOf(ui::WindowHandle handle) const {
    auto it = m_mirrors.find(handle);
    return it == m_mirrors.end() ? nullptr : it->second;
}

void QtView::DropMirror(ui::WindowHandle handle, Mirror* mirror) {
    auto it = m_mirrors.find(handle);
    if (it != m_mirrors.end() && it->second == mirror) m_mirrors.erase(it);
}

QWidget* QtView::WidgetOf(const ui::Window& window) const {
    Mirror* mirror = MirrorOf(window.Handle());
    return mirror != nullptr ? mirror->Widget() : nullptr;
}

void QtView::SyncWhenIdle(ui::WindowHandle handle) { m_syncWhenIdle.insert(handle); }

Mirror* QtView::Build(ui::Window& window, QWidget* parentWidget, const DialogUnits& parentUnits) {
    Mirror* mirror = MakeChildMirror(*this, window, parentWidget, parentUnits);
    if (mirror == nullptr) return nullptr;
    m_mirrors[window.Handle()] = mirror;
    mirror->Place(parentUnits, window.GetLayout());
    BuildChildren(window, *mirror);
    mirror->SyncAll(window);
    // With its text and font in place, a control whose text does not fit grows where it may.
    if (QWidget* widget = mirror->Widget(); widget != nullptr && parentWidget != nullptr) {
        const int needed = TextWidthNeeded(*widget, window.Kind());
        const QRect grown = GrowToText(widget->geometry(), needed, window, parentUnits, parentWidget->width());
        if (grown != widget->geometry()) widget->setGeometry(grown);
        ShrinkTextToFit(*widget, window.Kind());
    }
    return mirror;
}

void QtView::BuildChildren(ui::Window& window, Mirror& container) {
    const DialogUnits* units = container.ContainerUnits();
    if (units == nullptr) return;
    for (ui::Window* child : window.Children()) {
        if (Mirror* adopted = container.AdoptChild(*child)) {
            m_mirrors[child->Handle()] = adopted;
            adopted->SyncAll(*child);
            continue;
        }
        Build(*child, container.Widget(), *units);
    }
    LinkMnemonics(window);
}

void QtView::LinkMnemonics(ui::Window& window) {
    // A static's mnemonic moves the focus to the next control that can take it.
    const auto& children = window.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->Kind() != ui::WindowKind::Label || !HasMnemonic(children[i]->GetWindowText())) continue;
        auto* label = dynamic_cast<StaticMirror*>(MirrorOf(children[i]->Handle()));
        if (label == nullptr) continue;
        for (size_t j = i + 1; j < children.size(); ++j) {
            Mirror* next = MirrorOf(children[j]->Handle());
            if (next != nullptr && next->Widget() != nullptr && next->Widget()->focusPolicy() != Qt::NoFocus) {
                label->SetBuddy(next->Widget());
                label->Sync(*children[i], ui::Change::Text);
                break;
            }
        }
    }
}

void QtView::WindowCreated(ui::Window& window) {
    if (window.GetParent() == nullptr) {
        TopLevelMirror* top = MakeTopLevelMirror(*this, window);
        if (top == nullptr) return;
        m_mirrors[window.Handle()] = top;
        BuildChildren(window, *top);
        top->FitContents(window);
        top->SyncAll(window);
        return;
    }
    // A child announced after its parent (a property page shown for the first time); one
    // announced before its parent is built with the parent.
    Mirror* parent = MirrorOf(window.GetParent()->Handle());
    if (parent == nullptr || parent->ContainerUnits() == nullptr) return;
    Build(window, parent->Widget(), *parent->ContainerUnits());
    if (auto* top = dynamic_cast<TopLevelMirror*>(parent)) top->ChildBuilt(*window.GetParent());
}

void QtView::Forget(ui::Window& window) {
    for (ui::Window* child : window.Children()) Forget(*child);
    auto it = m_mirrors.find(window.Handle());
    if (it == m_mirrors.end()) return;
    it->second->Detach();
    m_mirrors.erase(it);
    m_syncWhenIdle.erase(window.Handle());
}

void QtView::WindowDestroyed(ui::Window& window) {
    Mirror* root = MirrorOf(window.Handle());
    QWidget* widget = root != nullptr ? root->Widget() : nullptr;
    Forget(window);
    if (widget == nullptr) return;
    widget->hide();
    // Not at once: the widget's own event may be what led here, further up the stack.
    widget->deleteLater();
}

void QtView::WindowChanged(ui::Window& window, ui::Change change) {
    if (Mirror* mirror = MirrorOf(window.Handle())) mirror->Sync(window, change);
}

void QtView::ListChanged(ui::ListBoxControl& list, const ui::ListChange& change) {
    if (Mirror* mirror = MirrorOf(list.Handle())) mirror->OnListChanged(change);
}

void QtView::ModalStarted(ui::Window& window) {
    if (auto* top = dynamic_cast<TopLevelMirror*>(MirrorOf(window.Handle()))) top->OnModalStarted();
}

void QtView::ModalEnded(ui::Window&) {
    // Nothing to do: the window is destroyed next.
}

void QtView::HandOverNextPopupMenu(ui::WindowHandle owner, PopupMenuTaker show) {
    m_popupMenuTakers[owner] = std::move(show);
}

void QtView::PopupMenuOpened(ui::PopupMenuSession& session) {
    if (auto taker = m_popupMenuTakers.find(session.Owner().Handle()); taker != m_popupMenuTakers.end()) {
        PopupMenuTaker show = std::move(taker->second);
        m_popupMenuTakers.erase(taker);
        show(session.GetMenu());
        InputScope scope(*this);
        ui::input::DismissMenu(session);
        return;
    }
    ClosePopupMenu();
    unsigned serial = ++m_popupSerial;
    ui::PopupMenuSession* open = &session;
    // Whether the menu's session is still the one on screen; only then may it be touched.
    auto current = [this, serial, open] { return serial == m_popupSerial && m_popupSession == open; };
    auto* menu = new QMenu;
    menu->setFont(DialogFont({"MS UI Gothic", 9}));
    FillMenu(*menu, session.GetMenu(), [this, current, open](ui::UINT command) {
        if (!current()) return;
        InputScope scope(*this);
        ui::input::ChooseMenuItem(*open, command);
    });
    // Qt hides the menu before it reports the chosen item: the dismissal waits its turn, so a
    // choice that follows still counts.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [this, current, open, menu] {
        QMetaObject::invokeMethod(
            menu,
            [this, current, open] {
                if (!current() || !open->IsOpen()) return;
                InputScope scope(*this);
                ui::input::DismissMenu(*open);
            },
            Qt::QueuedConnection);
    });
    m_popupMenu = menu;
    m_popupSession = open;
    menu->popup(QPoint(session.Position().x, session.Position().y));
}

void QtView::PopupMenuClosed(ui::PopupMenuSession& session) {
    if (m_popupSession == &session) ClosePopupMenu();
}

void QtView::ClosePopupMenu() {
    ++m_popupSerial;
    m_popupSession = nullptr;
    if (m_popupMenu) {
        m_popupMenu->hide();
        m_popupMenu->deleteLater();
    }
    m_popupMenu = nullptr;
}

void QtView::SyncPending() {
    if (m_syncWhenIdle.empty() || !ui::Runtime::Exists()) return;
    std::set<ui::WindowHandle> pending;
    pending.swap(m_syncWhenIdle);
    for (ui::WindowHandle handle : pending) {
        ui::Window* window = ui::Runtime::Current().Loop().Find(handle);
        Mirror* mirror = MirrorOf(handle);
        if (window != nullptr && mirror != nullptr) mirror->SyncAll(*window);
    }
}

void QtView::WaitForEvents(std::optional<ui::TimePoint> deadline) {
    if (m_inputDepth == 0) DeleteDeferred();
    SyncPending();
    if (m_wakePending.exchange(false)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A virtual clock does not move while we wait: only events or a wake can end the wait.
    if (deadline && ui::Runtime::Exists() && !ui::Runtime::Current().GetClock().IsVirtual()) {
        auto remaining = *deadline - ui::Runtime::Current().GetClock().Now();
        if (remaining <= ui::Duration::zero()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        // Rounded up: a timer that fires a little early would only bring us back to wait for
        // the rest of a millisecond.
        auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
        m_deadline.start(static_cast<int>(std::min<long long>(milliseconds, INT_MAX)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_deadline.stop();
}

void QtView::PollEvents() {
    SyncPending();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtView::Wake() {
    m_wakePending.store(true);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(m_guiThread)) dispatcher->wakeUp();
}

}  // namespace qtview
