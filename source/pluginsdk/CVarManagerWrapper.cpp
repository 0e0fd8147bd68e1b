/*
 * Forwards console requests to the HostRuntime it was made with and keeps no state beyond that
 * pointer. Variables come back as CVarWrapper handles that share the runtime's own record. The
 * pointer is used without a null check, so the runtime must exist and outlive this object.
 */
#include "pluginsdk/CVarManagerWrapper.h"

#include "pluginsdk/HostRuntime.h"

CVarManagerWrapper::CVarManagerWrapper(HostRuntime* runtime) : runtime_(runtime) {}

CVarWrapper CVarManagerWrapper::registerCvar(const std::string& name, const std::string& defaultValue,
                                             const std::string& description, bool searchable, bool hasMin,
                                             float min, bool hasMax, float max, bool saveToConfig) {
    // The value field stays empty here: registerVariable fills it from defaultValue, and only for
    // a new name.
    ConsoleVariable variable;
    variable.name = name;
    variable.defaultValue = defaultValue;
    variable.description = description;
    variable.searchable = searchable;
    variable.hasMin = hasMin;
    variable.min = min;
    variable.hasMax = hasMax;
    variable.max = max;
    variable.saveToConfig = saveToConfig;
    return CVarWrapper(runtime_->registerVariable(variable));
}

CVarWrapper CVarManagerWrapper::getCvar(const std::string& name) {
    return CVarWrapper(runtime_->findVariable(name));
}

void CVarManagerWrapper::log(const std::string& text) {
    runtime_->log(text);
}

void CVarManagerWrapper::executeCommand(const std::string& command, bool log) {
    runtime_->executeCommand(command, log);
}

// The runtime's true or false answer is not passed on; a refused key shows up as a console line.
void CVarManagerWrapper::setBind(const std::string& key, const std::string& command) {
    runtime_->setBind(key, command);
}
