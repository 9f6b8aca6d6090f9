/*
 * Mirrors the file dialog's folder box as a QComboBox plus back, forward and up tool buttons. Text
 * changes from the model reach ShowFolder, which records history and rebuilds the drop-down. Every
 * user choice goes through GoTo to ui::input::OpenFolder on the parent dialog, so the widgets
 * change only when the model shows a new folder. m_syncing makes activations during a rebuild go
 * nowhere. m_stepping keeps the folders reached by back and forward out of the history.
 */
#include "platform/qt/FolderBoxMirror.h"

#include <QDir>
#include <QFileIconProvider>
#include <QScopedValueRollback>
#include <QStyle>

#include "platform/qt/Text.h"
#include "ui/FileDialog.h"
#include "ui/Input.h"

namespace qtview {

namespace {

// The folder and each folder above it, the folder itself first.
QStringList FolderAndAbove(const QString& folder) {
    // Example: "/home/a/b" gives "/home/a/b", "/home/a", "/home", "/"; an empty folder gives an
    // empty list.
    QStringList chain;
    QString path = QDir::cleanPath(folder);
    while (!path.isEmpty()) {
        chain << path;
        if (path == QStringLiteral("/")) break;
        int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
        // A slash at index 0 means the parent is the root; no slash at all also falls back to "/".
        path = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    }
    return chain;
}

QToolButton* MakeButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, const QKeySequence& key) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Alive only while the dialog's window is the active one.
    button->setShortcut(key);
    return button;
}

}  // namespace

FolderBoxMirror::FolderBoxMirror(QtView& view, ui::Window& box, QWidget* parent)
    : Mirror(view, box, new QComboBox(parent)), m_path(static_cast<QComboBox*>(Widget())) {
    m_path->setEditable(false);
    m_path->setFocusPolicy(Qt::StrongFocus);
    m_back = MakeButton(parent, QStyle::SP_ArrowBack, QStringLiteral("戻る"), QKeySequence(Qt::ALT | Qt::Key_Left));
    m_forward =
        MakeButton(parent, QStyle::SP_ArrowForward, QStringLiteral("進む"), QKeySequence(Qt::ALT | Qt::Key_Right));
    m_up = MakeButton(parent, QStyle::SP_FileDialogToParent, QStringLiteral("一つ上のフォルダ"),
                      QKeySequence(Qt::ALT | Qt::Key_Up));

    QObject::connect(m_path, &QComboBox::activated, this, [this](int index) {
        if (!m_syncing) GoTo(m_path->itemData(index).toString());
    });
    QObject::connect(m_back, &QToolButton::clicked, this, [this] { Step(-1); });
    QObject::connect(m_forward, &QToolButton::clicked, this, [this] { Step(+1); });
    QObject::connect(m_up, &QToolButton::clicked, this, [this] {
        // Item 0 is the folder shown and chain[1] its parent; at "/" the chain has one entry and
        // Up does nothing.
        QStringList chain = FolderAndAbove(m_path->itemData(0).toString());
        if (chain.size() > 1) GoTo(chain[1]);
    });
}

void FolderBoxMirror::Place(const DialogUnits& units, const ui::Layout& layout) {
    // The buttons, square, at the right end of the box's place; the drop-down takes the rest.
    QRect place = units.ToPixels(layout);
    // Placed right to left as up, forward, back. With left 10, right 209 and height 20: up at 190,
    // forward at 168, back at 146, and the drop-down is 134 wide.
    const int side = place.height();
    const int gap = 2;
    int x = place.right() + 1;
    for (QToolButton* button : {m_up, m_forward, m_back}) {
        x -= side;
        button->setGeometry(x, place.top(), side, side);
        x -= gap;
    }
    m_path->setGeometry(place.left(), place.top(), x - place.left(), side);
}

void FolderBoxMirror::Sync(ui::Window& window, ui::Change change) {
    switch (change) {
        case ui::Change::Text: ShowFolder(ToQString(window.GetWindowText())); break;
        case ui::Change::Enabled:
        case ui::Change::Visible:
            Mirror::Sync(window, change);
            // The buttons have no mirror of their own, so their visibility follows the model here.
            m_back->setVisible(window.IsWindowVisible());
            m_forward->setVisible(window.IsWindowVisible());
            m_up->setVisible(window.IsWindowVisible());
            // ShowButtons reads the drop-down's enabled state, so it runs after Mirror::Sync.
            ShowButtons();
            break;
        default: Mirror::Sync(window, change); break;
    }
}

void FolderBoxMirror::ShowFolder(const QString& folder) {
    if (folder.isEmpty()) return;
    // A folder other than the current entry cuts off the forward entries: [A,B,C] at B, then D
    // shown, gives [A,B,D] at D. The same folder again adds nothing.
    if (!m_stepping && (m_historyAt < 0 || m_history[m_historyAt] != folder)) {
        m_history.erase(m_history.begin() + (m_historyAt + 1), m_history.end());
        m_history << folder;
        m_historyAt = static_cast<int>(m_history.size()) - 1;
    }
    // The list is rebuilt only when its top item differs, and m_syncing returns to its old value
    // when the scope ends.
    if (m_path->count() == 0 || m_path->itemData(0).toString() != folder) {
        QScopedValueRollback<bool> syncing(m_syncing, true);
        QFileIconProvider icons;
        m_path->clear();
        for (const QString& path : FolderAndAbove(folder)) {
            m_path->addItem(icons.icon(QFileIconProvider::Folder), QDir::toNativeSeparators(path), path);
        }
        m_path->setCurrentIndex(0);
    }
    ShowButtons();
}

void FolderBoxMirror::ShowButtons() {
    const bool enabled = m_path->isEnabled();
    m_back->setEnabled(enabled && m_historyAt > 0);
    m_forward->setEnabled(enabled && m_historyAt + 1 < m_history.size());
    m_up->setEnabled(enabled && m_path->count() > 1);
}

void FolderBoxMirror::GoTo(const QString& folder) {
    Act<ui::Window>([&](ui::Window& box) {
        // Nothing happens unless the box's parent is a FileDialog.
        if (auto* dialog = dynamic_cast<ui::FileDialog*>(box.GetParent())) {
            ui::input::OpenFolder(*dialog, ToUtf8(folder));
        }
    });
}

void FolderBoxMirror::Step(int delta) {
    const int target = m_historyAt + delta;
    // There is no history entry in that direction.
    if (target < 0 || target >= m_history.size()) return;
    const QString folder = m_history[target];
    {
        // The check below reads the drop-down, which shows the target only if the model answered
        // through ShowFolder during GoTo.
        QScopedValueRollback<bool> stepping(m_stepping, true);
        GoTo(folder);
    }
    // Only where the model went: a folder gone meanwhile leaves the history where it was.
    if (m_path->count() > 0 && m_path->itemData(0).toString() == folder) m_historyAt = target;
    ShowButtons();
}

}  // namespace qtview
