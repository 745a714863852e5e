#pragma once
// A key press, for the dispatcher framework.

namespace zandrove {

class KeyCodeEvent {
  public:
    explicit KeyCodeEvent(int keyCode) : keyCode(keyCode) {}

    int keyCode;
};

}  // namespace zandrove
