#pragma once

namespace qtview {

// Qt's own words (its file dialog's buttons, labels and messages) in Japanese, as the rest of
// the program speaks. Loaded the first time something shows them, not at start: the first
// wallpaper should not wait for a dictionary it does not need. UI thread.
void LoadQtTranslationsOnce();

}  // namespace qtview
