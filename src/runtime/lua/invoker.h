#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/lua/delegate.h"
#include "runtime/lua/native_call.h"
#include "runtime/lua/stack.h"

namespace rt::lua {

// One native callable as Lua sees it: its arguments start at stack index 1 (self first for
// methods).
class Invoker {
 public:
  virtual ~Invoker() = default;
  // How many Lua arguments it takes.
  virtual int Arity() const = 0;
  // How well the arguments on the stack fit; kNoMatch when one of them does not convert.
  virtual int Score(lua_State* L) const = 0;
  // Converts the arguments, calls, pushes the results; returns how many.
  virtual int Invoke(lua_State* L) = 0;
  // As Invoke when every argument converts; -1, with nothing called, when one does not. What
  // the dispatch uses for the only overload of a call's arity, in one pass over the arguments.
  virtual int InvokeIfFits(lua_State* L) { return Score(L) == kNoMatch ? -1 : Invoke(L); }
};

// The overloads of one Lua-visible function, tried by argument count and then by how well the
// argument types fit (the best total score wins, the first registered on a tie).
struct Overloads {
  std::string name;    // for messages: "Class.Method"
  bool unary = false;  // a unary metamethod: Lua passes its operand twice, only one is used
  std::vector<std::unique_ptr<Invoker>> invokers;
};

// Pushes a C closure that dispatches to `overloads`, which it then owns.
void PushOverloads(lua_State* L, Overloads overloads);
// Given the closure PushOverloads left on top, pushes a second closure over the same overloads
// that drops its first argument (a class table called as a constructor).
void PushOverloadsAfterFirst(lua_State* L);

// How a parameter of a native function is fed from Lua.
//   kLuaArgs: Lua arguments it takes (0 for out values and the state itself)
//   Holder:   what keeps the converted value alive during the call
//   Get/Score/Pass, and PushOut for out values (pushed as extra results after the result).
template <class P, class Enable = void>
struct Param {
  using Value = std::remove_cvref_t<P>;
  static constexpr int kLuaArgs = 1;
  static constexpr bool kOut = false;
  using Holder = Value;
  static Holder Get(lua_State* L, int index) { return Stack<Value>::Get(L, index); }
  static int Score(lua_State* L, int index) { return Stack<Value>::Score(L, index); }
  static Value&& Pass(Holder& holder) { return std::move(holder); }
};

// Non-const references to values (numbers, text, value types) are out values.
template <class P>
concept OutValue = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
                   (!BoundClass<std::remove_cvref_t<P>> || kValueType<std::remove_cvref_t<P>>);

// Bound classes by reference or value: the object itself, kept by the Lua value on the stack.
template <class P>
concept ObjectParam = BoundClass<std::remove_cvref_t<P>> && !OutValue<P>;

template <ObjectParam P>
struct Param<P> {
  using Value = std::remove_cvref_t<P>;
  static constexpr int kLuaArgs = 1;
  static constexpr bool kOut = false;
  using Holder = Value*;
  static Holder Get(lua_State* L, int index) { return &Stack<Value>::Get(L, index); }
  static int Score(lua_State* L, int index) { return Stack<Value>::Score(L, index); }
  static Value& Pass(Holder holder) { return *holder; }
};

// Out values are not read from Lua: they start default-constructed and are returned after the
// result.
template <OutValue P>
struct Param<P> {
  using Value = std::remove_cvref_t<P>;
  static constexpr int kLuaArgs = 0;
  static constexpr bool kOut = true;
  using Holder = Value;
  static Holder Get(lua_State*, int) { return Value(); }
  static int Score(lua_State*, int) { return kExactMatch; }
  static Value& Pass(Holder& holder) { return holder; }
  static void PushOut(lua_State* L, Holder& holder) { Stack<Value>::Push(L, holder); }
};

// The calling state itself.
template <>
struct Param<lua_State*> {
  static constexpr int kLuaArgs = 0;
  static constexpr bool kOut = false;
  using Holder = lua_State*;
  static Holder Get(lua_State* L, int) { return L; }
  static int Score(lua_State*, int) { return kExactMatch; }
  static lua_State* Pass(Holder holder) { return holder; }
};

// Marks the object parameter of a method: read from Lua even where the same type elsewhere
// would be an out value (a method of a value type takes its object by non-const reference).
template <class P>
struct SelfParam {};

template <class P>
struct ParamFor {
  using Type = Param<P>;
};
template <class P>
struct ParamFor<SelfParam<P>> {
  struct Type {
    using Value = std::remove_cvref_t<P>;
    static constexpr int kLuaArgs = 1;
    static constexpr bool kOut = false;
    using Holder = Value*;
    static Holder Get(lua_State* L, int index) { return &Stack<Value>::Get(L, index); }
    static int Score(lua_State* L, int index) { return Stack<Value>::Score(L, index); }
    static Value& Pass(Holder holder) { return *holder; }
  };
};
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

// An engine object's method that tolerates a missing object takes itself as an rt::Ref: a
// destroyed object then arrives as an empty reference instead of raising an error.
template <class P>
requires kIsRef<std::remove_cvref_t<P>>
struct ParamFor<SelfParam<P>> {
  using Type = Param<std::remove_cvref_t<P>>;
};
template <class P>
using ParamOf = typename ParamFor<P>::Type;

// One parameter's value when the Lua argument converts, else none: a single pass where Score
// and Get would take two. Numbers and objects of classes converted by their userdata's class
// convert directly; other parameters score first.
template <class Param>
std::optional<typename Param::Holder> TryGetParam(lua_State* L, int index) {
  using Value = std::remove_cvref_t<typename Param::Holder>;
  if constexpr (Param::kLuaArgs == 0) {
    return Param::Get(L, index);
  } else if constexpr (std::is_floating_point_v<Value>) {
    if (lua_type(L, index) != LUA_TNUMBER) return std::nullopt;
    return static_cast<Value>(lua_tonumberx(L, index, nullptr));
  } else if constexpr (std::is_same_v<typename Param::Holder, typename Param::Value*> &&
                       requires { Stack<typename Param::Value>::kByClass; }) {
    void* object = ToObject(L, index, ClassOf<typename Param::Value>());
    if (object == nullptr) return std::nullopt;
    return static_cast<typename Param::Value*>(object);
  } else {
    if (Param::Score(L, index) == kNoMatch) return std::nullopt;
    return Param::Get(L, index);
  }
}

// Pushes a native result: references to bound classes as references, everything else by value.
template <class R>
void PushResult(lua_State* L, R&& result) {
  using Value = std::remove_cvref_t<R>;
  if constexpr (std::is_lvalue_reference_v<R> && BoundClass<Value> && !kValueType<Value>)
    Stack<Value*>::Push(L, &result);
  else
    Stack<Value>::Push(L, std::forward<R>(result));
}

// The Lua stack index each parameter reads from (parameters that take no Lua argument get the
// next index without using it).
template <class... P>
constexpr std::array<int, sizeof...(P)> LuaIndexes() {
  std::array<int, sizeof...(P)> index{};
  int next = 1;
  [[maybe_unused]] std::size_t i = 0;
  ((index[i++] = next, next += ParamOf<P>::kLuaArgs), ...);
  return index;
}

template <class F, class R, class... P>
class FunctionInvoker final : public Invoker {
 public:
  explicit FunctionInvoker(F function) : function_(std::move(function)) {}

  int Arity() const override { return kArity; }

  int Score([[maybe_unused]] lua_State* L) const override {
    int total = 0;
    bool fits = true;
    [[maybe_unused]] std::size_t i = 0;
    (
        [&] {
          const int index = kIndex[i++];
          if constexpr (ParamOf<P>::kLuaArgs > 0) {
            if (!fits) return;
            const int score = ParamOf<P>::Score(L, index);
            fits = score != kNoMatch;
            total += score;
          }
        }(),
        ...);
    return fits ? total + 1 : kNoMatch;
  }

  int Invoke(lua_State* L) override { return Call(L, std::index_sequence_for<P...>{}); }

  int InvokeIfFits(lua_State* L) override { return CallIfFits(L, std::index_sequence_for<P...>{}); }

 private:
  static constexpr int kArity = (ParamOf<P>::kLuaArgs + ... + 0);

  static constexpr std::array<int, sizeof...(P)> kIndex = LuaIndexes<P...>();

  template <std::size_t... I>
  int Call(lua_State* L, std::index_sequence<I...>) {
    std::tuple<typename ParamOf<P>::Holder...> holders{ParamOf<P>::Get(L, kIndex[I])...};
    return CallWith(L, holders, std::index_sequence<I...>{});
  }

  template <std::size_t... I>
  int CallIfFits([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    std::tuple<std::optional<typename ParamOf<P>::Holder>...> values;
    bool fits = true;
    (
        [&] {
          if (fits) {
            std::get<I>(values) = TryGetParam<ParamOf<P>>(L, kIndex[I]);
            fits = std::get<I>(values).has_value();
          }
        }(),
        ...);
    if (!fits) return -1;
    std::tuple<typename ParamOf<P>::Holder...> holders{std::move(*std::get<I>(values))...};
    return CallWith(L, holders, std::index_sequence<I...>{});
  }

  template <std::size_t... I>
  int CallWith(lua_State* L, std::tuple<typename ParamOf<P>::Holder...>& holders,
               std::index_sequence<I...>) {
    int results = 0;
    if constexpr (std::is_void_v<R>) {
      CallNative(L, [&] { std::invoke(function_, ParamOf<P>::Pass(std::get<I>(holders))...); });
    } else {
      decltype(auto) result = CallNative(L, [&]() -> R {
        return std::invoke(function_, ParamOf<P>::Pass(std::get<I>(holders))...);
      });
      PushResult<R>(L, std::forward<R>(result));
      results = 1;
    }
    (
        [&] {
          if constexpr (ParamOf<P>::kOut) {
            ParamOf<P>::PushOut(L, std::get<I>(holders));
            ++results;
          }
        }(),
        ...);
    return results;
  }

  F function_;
};

// The result and parameter types of a callable; member functions take their object first.
template <class R, class... P>
struct Signature {
  template <class F>
  static std::unique_ptr<Invoker> MakeInvoker(F function) {
    return std::make_unique<FunctionInvoker<F, R, P...>>(std::move(function));
  }
  template <class F>
  static std::unique_ptr<Invoker> MakeMethodInvoker(F function) {
    return MakeSelfInvoker<F, P...>(std::move(function));
  }

 private:
  template <class F, class Self, class... Rest>
  static std::unique_ptr<Invoker> MakeSelfInvoker(F function) {
    return std::make_unique<FunctionInvoker<F, R, SelfParam<Self>, Rest...>>(std::move(function));
  }
};

template <class M>
struct CallOperator;
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...)> : Signature<R, P...> {};
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...) const> : Signature<R, P...> {};
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...) noexcept> : Signature<R, P...> {};
template <class R, class C, class... P>
struct CallOperator<R (C::*)(P...) const noexcept> : Signature<R, P...> {};

template <class F>
struct SignatureOf : CallOperator<decltype(&F::operator())> {};
template <class R, class... P>
struct SignatureOf<R (*)(P...)> : Signature<R, P...> {};
template <class R, class... P>
struct SignatureOf<R (*)(P...) noexcept> : Signature<R, P...> {};
template <class R, class C, class... P>
struct SignatureOf<R (C::*)(P...)> : Signature<R, C&, P...> {};
template <class R, class C, class... P>
struct SignatureOf<R (C::*)(P...) const> : Signature<R, const C&, P...> {};
template <class R, class C, class... P>
struct SignatureOf<R (C::*)(P...) noexcept> : Signature<R, C&, P...> {};
template <class R, class C, class... P>
struct SignatureOf<R (C::*)(P...) const noexcept> : Signature<R, const C&, P...> {};

// An invoker for a function pointer, member function pointer or function object.
template <class F>
std::unique_ptr<Invoker> MakeInvoker(F function) {
  return SignatureOf<std::decay_t<F>>::MakeInvoker(std::move(function));
}

// The same for a method: its first parameter is the object.
template <class F>
std::unique_ptr<Invoker> MakeMethodInvoker(F function) {
  return SignatureOf<std::decay_t<F>>::MakeMethodInvoker(std::move(function));
}

}  // namespace rt::lua
