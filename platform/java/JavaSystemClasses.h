#pragma once
// The system classes the game touches: java.lang.String (objects answered by calls that return a
// String: "toCharArray", "toString", "length"), android.content.Intent ("ACTION_VIEW",
// "setAction", "setData", "setPackage"), android.net.Uri ("parse") and the running activity
// (kPlayerClass's static "currentActivity": "startActivity", "getPackageName"). Activities started
// are kept, so a test sees which store page the game opened.

#include <string>
#include <vector>

namespace platform::java {

class SimulatedJava;

struct StartedIntent {
    std::string action;
    std::string data;
    std::string package;
};

class JavaSystemClasses {
  public:
    static constexpr const char* kString = "java.lang.String";
    static constexpr const char* kIntent = "android.content.Intent";
    static constexpr const char* kUri = "android.net.Uri";
    static constexpr const char* kActionView = "android.intent.action.VIEW";

    void Register(SimulatedJava& java);
    const std::vector<StartedIntent>& startedIntents() const { return startedIntents_; }

  private:
    std::vector<StartedIntent> startedIntents_;
};

}  // namespace platform::java
