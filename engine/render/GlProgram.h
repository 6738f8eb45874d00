#pragma once
/// A linked GL ES shader program (internal to the GL renderer). Needs a current context for its
/// whole life. No GL header here: ids are plain integers.

#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links `#version 300 es` sources. False with `error` naming `label` and the
    /// compiler's log.
    bool Build(std::string_view label, const char* vertex_source, const char* fragment_source,
               std::string& error);
    void Use() const;
    /// Location of a uniform, -1 when the program has none of that name.
    int Uniform(const char* name) const;
    unsigned int Id() const { return id_; }

private:
    unsigned int id_ = 0;
};

}  // namespace engine
