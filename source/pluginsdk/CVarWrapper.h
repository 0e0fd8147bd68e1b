#pragma once
// Handle to one console variable; a null handle stands for a variable that does not exist.

#include <memory>
#include <string>

#include "pluginsdk/Api.h"

struct ConsoleVariable;

class PLUGINSDK_API CVarWrapper {
  public:
    explicit CVarWrapper(std::shared_ptr<ConsoleVariable> variable = nullptr);

    bool IsNull() const;                // true when no variable stands behind the handle
    std::string getStringValue() const; // the current value; empty for a null handle
    void setValue(float value);         // stores the shortest text that reads back as value
    void setValue(const std::string& value);
    std::string getDescription() const;

  private:
    std::shared_ptr<ConsoleVariable> variable_;
};
