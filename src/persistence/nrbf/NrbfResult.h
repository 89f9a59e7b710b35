// A value or the message saying why it could not be made: how the NRBF code reports damaged input.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace blockhat::nrbf {

// The failure half of a Result: one human-readable sentence.
struct Failure {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit so "return value;" reads naturally
    Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T& value() const& {
        assert(ok() && "Result::value() called on a failure");
        return std::get<T>(state_);
    }
    [[nodiscard]] T& value() & {
        assert(ok() && "Result::value() called on a failure");
        return std::get<T>(state_);
    }
    [[nodiscard]] T&& value() && {
        assert(ok() && "Result::value() called on a failure");
        return std::get<T>(std::move(state_));
    }
    [[nodiscard]] const std::string& error() const {
        assert(!ok() && "Result::error() called on a success");
        return std::get<Failure>(state_).message;
    }

  private:
    std::variant<T, Failure> state_;
};

}  // namespace blockhat::nrbf
