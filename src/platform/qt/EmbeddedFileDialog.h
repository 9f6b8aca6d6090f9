#pragma once

#include <QFileDialog>
#include <functional>

namespace qtview {

// Qt's own (not the desktop's) file dialog as a widget inside a window of ours. It never ends
// itself: Open and Cancel, Enter in its file-name box and Esc are handed to the callbacks,
// and whoever set them decides what happens.
class EmbeddedFileDialog final : public QFileDialog {
public:
    // Whether the user pressed the button or the key.
    enum class By { Button, Key };

    explicit EmbeddedFileDialog(QWidget* parent);

    std::function<void(By)> onOpen;
    std::function<void(By)> onCancel;

    void accept() override;
    void reject() override;
    void done(int result) override;
};

}  // namespace qtview
