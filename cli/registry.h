#pragma once

#include "cli/command.h"

#include <memory>
#include <vector>

namespace kx {

// The commands of one kestrix-cli run, looked up by name; help is one of them.
class CliRegistry
{
public:
    CliRegistry();
    CliRegistry(const CliRegistry&) = delete;
    CliRegistry& operator=(const CliRegistry&) = delete;

    void add(std::unique_ptr<CliCommand> command);
    // nullptr for an unknown name.
    const CliCommand* find(const QString& name) const;
    // Ordered by name, as help lists them.
    std::vector<const CliCommand*> commands() const;

private:
    std::vector<std::unique_ptr<CliCommand>> m_commands;
};

// Every command of kestrix-cli.
const CliRegistry& standardCommands();

} // namespace kx
