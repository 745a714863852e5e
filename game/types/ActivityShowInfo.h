#pragma once
// The record of one listed activity, filled by the activity that lists itself.

#include <functional>
#include <string>

namespace zandrove {

class ActivityShowInfo {
  public:
    std::string dicSceneName;  // a label; nothing reads it
    std::string Title;         // shown when the language is "CN"
    std::string Description;
    std::string TitleEng;  // shown for every other language
    std::string DescriptionEng;
    bool IsNeedShowRedPoint = false;
    std::function<void()> callback;  // opens the activity
};

}  // namespace zandrove
