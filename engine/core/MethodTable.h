#pragma once
// Methods callable by name: Invoke, InvokeRepeating, StartCoroutine("Name"), SendMessage and
// animation events all go through one table per class, listed once:
//
//   class GameData : public engine::Behaviour {
//       ZANDROVE_METHODS(GameData, ZMETHOD(GameData, SaveData), ZMETHOD(GameData, LoadRoutine))
//       void SaveData();
//       engine::Routine LoadRoutine();
//   };
//
// A method takes no argument or one (string, int, float or bool) and returns void or Routine.

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

// The argument of a call by name. Java messages carry strings.
using MessageArg = std::variant<std::monostate, std::string, int, float, bool>;

namespace detail {
std::string ArgToString(const MessageArg& arg);
int ArgToInt(const MessageArg& arg);
float ArgToFloat(const MessageArg& arg);
bool ArgToBool(const MessageArg& arg);

template <class A>
auto ConvertArg(const MessageArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgToString(arg);
    else if constexpr (std::is_same_v<D, bool>)
        return ArgToBool(arg);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(ArgToInt(arg));
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(ArgToFloat(arg));
    else
        static_assert(sizeof(D) == 0, "unsupported argument type for a call by name");
}

template <class T>
struct MemberTraits;
template <class C, class R>
struct MemberTraits<R (C::*)()> {
    using Class = C;
    using Result = R;
    static constexpr int arity = 0;
};
template <class C, class R, class A>
struct MemberTraits<R (C::*)(A)> {
    using Class = C;
    using Result = R;
    using Arg = A;
    static constexpr int arity = 1;
};
}  // namespace detail

struct MethodEntry {
    const char* name;
    // Calls the method on the behaviour; a routine-returning method hands its routine to *out.
    void (*call)(Behaviour& self, const MessageArg& arg, Routine* out);
    bool returnsRoutine;
};

class MethodTable {
  public:
    MethodTable() = default;
    MethodTable(std::initializer_list<MethodEntry> entries, const MethodTable* parent = nullptr)
        : entries_(entries), parent_(parent) {}

    const MethodEntry* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (name == e.name) return &e;
        return parent_ ? parent_->Find(name) : nullptr;
    }

    static const MethodTable& Empty() {
        static const MethodTable empty;
        return empty;
    }

  private:
    std::vector<MethodEntry> entries_;
    const MethodTable* parent_ = nullptr;
};

template <auto M>
MethodEntry MakeMethod(const char* name) {
    using Traits = detail::MemberTraits<decltype(M)>;
    using C = typename Traits::Class;
    using R = typename Traits::Result;
    constexpr bool isRoutine = std::is_same_v<R, Routine>;
    auto call = [](Behaviour& self, const MessageArg& arg, Routine* out) {
        C& c = static_cast<C&>(self);
        if constexpr (Traits::arity == 0) {
            (void)arg;
            if constexpr (isRoutine) {
                Routine r = (c.*M)();
                if (out) *out = std::move(r);
            } else {
                (void)out;
                (c.*M)();
            }
        } else {
            using A = typename Traits::Arg;
            if constexpr (isRoutine) {
                Routine r = (c.*M)(detail::ConvertArg<A>(arg));
                if (out) *out = std::move(r);
            } else {
                (void)out;
                (c.*M)(detail::ConvertArg<A>(arg));
            }
        }
    };
    return MethodEntry{name, +call, isRoutine};
}

}  // namespace engine

#define ZMETHOD(Class, Name) ::engine::MakeMethod<&Class::Name>(#Name)

// Declares the class's callable methods (inside the class body).
#define ZANDROVE_METHODS(Class, ...) ZANDROVE_METHODS_INHERIT(Class, ::engine::Behaviour, __VA_ARGS__)

// Same, naming the base class whose callable methods are found after the class's own.
#define ZANDROVE_METHODS_INHERIT(Class, Base, ...)                                      \
  public:                                                                               \
    static const ::engine::MethodTable& ClassMethods() {                                \
        static const ::engine::MethodTable table{{__VA_ARGS__}, &Base::ClassMethods()}; \
        return table;                                                                   \
    }                                                                                   \
    const ::engine::MethodTable& Methods() const override { return ClassMethods(); }    \
                                                                                        \
  private:
