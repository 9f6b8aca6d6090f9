#pragma once

#include <string>
#include <utility>
#include <variant>

namespace base {

// The reason an operation failed, in words fit for a message box.
struct Error {
    std::string message;
};

// A value or the reason there is none. Operations that can fail return one of these rather
// than a half-made object or a silent default.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return Ok(); }

    T& Value() { return std::get<T>(m_state); }
    const T& Value() const { return std::get<T>(m_state); }
    const Error& GetError() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// The result of an operation that has nothing to give back but success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_failed(true), m_error(std::move(error)) {}

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }
    const Error& GetError() const { return m_error; }

private:
    bool m_failed = false;
    Error m_error;
};

}  // namespace base
