#pragma once
// The clipboard's text, as the platform's clipboard object offers it. The
// Windows half installs the system clipboard; until then (and natively) an
// in-memory one answers, so that code and tests run the same everywhere.
// User-interface thread only.
#include <optional>

#include "foundation/text/Text.h"

namespace ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content with `text`; false when the clipboard
  // could not be had (another program holding it).
  virtual bool SetAsText(TextView text) = 0;
  // The clipboard's text; nothing when it holds none or could not be read.
  virtual std::optional<Text> AsText() = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  bool SetAsText(TextView text) override {
    FText = Text(text);
    return true;
  }
  std::optional<Text> AsText() override { return FText; }

 private:
  std::optional<Text> FText;
};

Clipboard& CurrentClipboard();
// Installs `clipboard` (not owned) and answers the previous one; nullptr restores the in-memory one.
Clipboard* SetClipboard(Clipboard* clipboard);

}  // namespace ui
