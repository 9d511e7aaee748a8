#pragma once

#include "model/system.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Command-line pieces shared by the commands.

bool IsHelp(const std::vector<std::string>& args);

// "--impulse" / "--step": the input kind as ShowStep; nullopt for any other argument.
std::optional<int16_t> InputOption(const std::string& arg);

// Reads a whole system file; on failure writes one line to err and gives nullopt.
std::optional<TSystem> ReadCompleteSystem(const std::string& path, std::ostream& err);

// "X,Y" as two numbers.
bool ParsePair(const std::string& text, double& first, double& second);

// The shortest text that reads back as exactly this value, in the "C" locale.
std::string ExactText(float value);
std::string ExactText(double value);
