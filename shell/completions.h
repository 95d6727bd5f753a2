// Shell completions for bash, zsh and fish, made from the option table: a program's commands,
// each command's options with their help, the choices of an option like --format, and files
// or directories where an option or argument names one.
#pragma once

#include <string>
#include <string_view>

// The completion script of `program` ("leaguestats", "drawchart") for `shell` ("bash", "zsh",
// "fish"); empty for a shell it does not know.
std::string CompletionScript(std::string_view shell, std::string_view program);
