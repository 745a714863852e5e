#pragma once
// The light half of the JSON records: what a record's header needs to list its fields, without the
// JSON library itself (its forward declarations only). A record declares
//
//   struct ConfigureVersion {
//       std::string ArraignedVersion_aos;
//       float forceUpdateVersion = 0;
//       static constexpr auto Fields() {
//           return std::make_tuple(ZFIELD(ConfigureVersion, ArraignedVersion_aos),
//                                  ZFIELD(ConfigureVersion, forceUpdateVersion));
//       }
//   };
//
// and the .cpp files that read or write it include engine/json/JsonRecord.h, the reader.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine::json {

using Json = nlohmann::json;

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

// The scalars a field may hold; a record's own scalar types (enumerations stored as ints) add
// overloads of these in their namespace.
bool ReadScalar(const Json& j, int& out);
bool ReadScalar(const Json& j, int64_t& out);
bool ReadScalar(const Json& j, float& out);
bool ReadScalar(const Json& j, double& out);
bool ReadScalar(const Json& j, bool& out);
bool ReadScalar(const Json& j, std::string& out);

}  // namespace engine::json

#define ZFIELD(Class, member) \
    ::engine::json::Field<Class, decltype(Class::member)> { #member, &Class::member }
