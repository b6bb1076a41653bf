#pragma once

#include <memory>

#include "runtime/core/Signal.h"
#include "runtime/geom/Geometry.h"
#include "runtime/xml/XmlElement.h"

namespace runtime {
class Stage;
}

namespace cranix {

class NavigationTable;

// The configuration of the run: the configuration document, the global
// navigation table, the logical application rectangle, the stage and the
// restart notifier. One object per run, held by std::shared_ptr and handed to
// every scene and view; the application extends it.
class Config {
public:
    // The whole configuration document (root element `config`), set by the
    // application before the scene tree is built. The element keeps its
    // document alive for the whole run.
    static inline runtime::XmlElement CONFIG_XML;

    Config(const runtime::Rectangle& applicationRect, std::shared_ptr<runtime::Stage> applicationStage);
    virtual ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Navigation elements by signal that every view falls back on.
    std::shared_ptr<NavigationTable> navigationTable;
    // Asks the active game scene to rebuild its view.
    std::shared_ptr<runtime::Signal<>> restartSignal;

    // The document itself, not a copy: changes made to it are seen by every
    // later reader.
    runtime::XmlElement configData() const { return CONFIG_XML; }
    // The first `scene` child of the root element, or a null element.
    runtime::XmlElement rootSceneNode() const;
    // An empty rectangle after destroy().
    const runtime::Rectangle& applicationRect() const { return applicationRect_; }
    // Null after destroy().
    const std::shared_ptr<runtime::Stage>& applicationStage() const { return applicationStage_; }

    // Removes every listener of the restart notifier and drops the rectangle
    // and the stage; the navigation table keeps its entries.
    virtual void destroy();

protected:
    runtime::Rectangle applicationRect_;
    std::shared_ptr<runtime::Stage> applicationStage_;
};

}  // namespace cranix
