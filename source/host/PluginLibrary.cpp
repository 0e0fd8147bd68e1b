/*
 * Turns a library file into a running plugin and takes it apart again. The constructor opens the
 * file, checks its exports record and only then calls into it; any failure is undone by abandon()
 * and leaves as a PluginLoadError. unload() and the destructor end in the same abandon(), so a
 * half-loaded and a fully loaded plugin are released in one order.
 */
#include "host/PluginLibrary.h"

#include "host/PluginGuard.h"
#include "host/SharedLibrary.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/HostRuntime.h"

namespace {
// The version is compared before the other fields are used, so a record built for another SDK is
// refused on its number alone.
const PluginExportRecord& checkedRecord(void* handle) {
    auto* record = static_cast<const PluginExportRecord*>(sharedlibrary::symbol(handle, "exports"));
    if (record == nullptr) throw PluginLoadError("not a plugin library: it exports no \"exports\" record");
    if (record->sdkVersion != GANTRY_SDK_VERSION)
        throw PluginLoadError("built for SDK version " + std::to_string(record->sdkVersion) +
                              ", this host loads version " + std::to_string(GANTRY_SDK_VERSION));
    if (record->className == nullptr || record->className[0] == '\0')
        throw PluginLoadError("its exports record names no plugin class");
    if (record->create == nullptr || record->destroy == nullptr)
        throw PluginLoadError("its exports record lacks the create or destroy entry");
    return *record;
}
} // namespace

PluginLibrary::PluginLibrary(const std::string& path, HostRuntime& runtime, PluginId id,
                             const std::string& openFrom)
    : runtime_(runtime), id_(id), path_(path), opened_(openFrom.empty() ? path : openFrom) {
    std::string error;
    handle_ = sharedlibrary::open(opened_, error);
    if (handle_ == nullptr) throw PluginLoadError(error);
    try {
        record_ = &checkedRecord(handle_);
        auto* shared = reinterpret_cast<std::shared_ptr<Gantry::Plugin::GantryPlugin>*>(record_->create());
        // Set before the result is checked, so destroy also runs when create returned null or an
        // empty pointer.
        created_ = true;
        if (shared == nullptr || !*shared) throw PluginLoadError("its create entry returned no plugin");
        plugin_ = *shared;
        window_ = dynamic_cast<Gantry::Plugin::PluginWindow*>(plugin_.get());
        settings_ = dynamic_cast<Gantry::Plugin::PluginSettingsWindow*>(plugin_.get());
        // Both handles are in place before onLoad, which may already use them.
        plugin_->cvarManager = runtime_.makeCVarManager();
        plugin_->gameWrapper = runtime_.makeGameWrapper(id_);
        runtime_.namePlugin(id_, record_->className);
        plugin_->onLoad();
    } catch (const PluginLoadError&) {
        abandon();
        throw;
    } catch (...) {
        // The text is copied while the library is still open, since the message may live in it.
        const std::string reason = describeCurrentException();
        abandon();
        throw PluginLoadError("it failed while loading: " + reason);
    }
}

PluginLibrary::~PluginLibrary() {
    unload();
}

void PluginLibrary::unload() {
    // A null handle means already unloaded, so the destructor after an explicit unload() does
    // nothing.
    if (handle_ == nullptr) return;
    runtime_.dropDrawables(id_);
    runtime_.dropDeferred(id_);
    guardedCall(runtime_, std::string(record_->className) + "'s onUnload", [this] { plugin_->onUnload(); });
    abandon();
}

void PluginLibrary::abandon() noexcept {
    // Repeated after unload() because onLoad or onUnload may have registered more before returning
    // or throwing.
    runtime_.dropDrawables(id_);
    runtime_.dropDeferred(id_);
    window_ = nullptr;
    settings_ = nullptr;
    // The host's share goes before destroy, and the library closes last because the plugin's code,
    // destructor included, lives in it.
    plugin_.reset();
    if (created_) record_->destroy();
    runtime_.dropCommands(id_);
    sharedlibrary::close(handle_);
    handle_ = nullptr;
}
