#pragma once
// The errors the framework raises for misuse: a state value outside its enumeration, a subject
// key without a subject, an unsupported value, an entry of the wrong kind, an authored object
// missing a component. They are exceptions, raised the same way everywhere; the state they
// concern is left unchanged. Expected runtime failures are never reported this way.

#include <stdexcept>
#include <string>

/// A value the code has no path for ("not implemented").
class CNotImplementedError : public std::logic_error {
public:
    explicit CNotImplementedError(const std::string& what) : std::logic_error(what) {}
};

/// A lookup by a key that has no entry.
class CKeyNotFoundError : public std::out_of_range {
public:
    explicit CKeyNotFoundError(const std::string& what) : std::out_of_range(what) {}
};

/// A value outside what an operation supports ("not supported").
class CNotSupportedError : public std::logic_error {
public:
    explicit CNotSupportedError(const std::string& what) : std::logic_error(what) {}
};

/// An entry or argument of the wrong type (a failed conversion).
class CTypeMismatchError : public std::logic_error {
public:
    explicit CTypeMismatchError(const std::string& what) : std::logic_error(what) {}
};

/// An authored scene object lacks what the component needs (a set-up error).
class CSetupError : public std::logic_error {
public:
    explicit CSetupError(const std::string& what) : std::logic_error(what) {}
};
