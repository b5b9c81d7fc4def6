#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// An element of a parsed XML document. An absent element is an empty handle whose every query
// answers "" or another empty handle.
class XmlElement {
 public:
  // What the host implements for one element.
  class Node {
   public:
    virtual ~Node() = default;
    virtual std::string name() const = 0;
    virtual std::string attribute(const std::string& name) const = 0;
    virtual std::string text() const = 0;
    virtual std::shared_ptr<const Node> child(const std::string& name) const = 0;
    virtual std::shared_ptr<const Node> firstChild() const = 0;
    virtual std::shared_ptr<const Node> nextSibling() const = 0;
  };

  XmlElement() = default;
  explicit XmlElement(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  explicit operator bool() const { return node_ != nullptr; }

  std::string name() const { return node_ ? node_->name() : std::string{}; }
  std::string attribute(const std::string& n) const { return node_ ? node_->attribute(n) : std::string{}; }
  std::string text() const { return node_ ? node_->text() : std::string{}; }  // GetText
  XmlElement child(const std::string& n) const { return XmlElement(node_ ? node_->child(n) : nullptr); }
  XmlElement firstChild() const { return XmlElement(node_ ? node_->firstChild() : nullptr); }
  XmlElement nextSibling() const { return XmlElement(node_ ? node_->nextSibling() : nullptr); }

 private:
  std::shared_ptr<const Node> node_;
};

// The host's XML reading and text helpers (NativeTools). Parsing never throws: text that is not
// XML gives an empty root.
class NativeTools : public HostSingleton<NativeTools> {
 public:
  virtual ~NativeTools() = default;
  virtual XmlElement parseXml(const std::string& text) = 0;
  // The elapsed-time text of a number of seconds ("how long ago"); callers pass false, or
  // nothing for an age under a minute.
  virtual std::string converTimeToString2(long long seconds, std::optional<bool> flag = std::nullopt) = 0;
  // A duration as the countdown text of the host's clock.
  virtual std::string converTimeToString(long long seconds) = 0;
  // Builds the effect layout of that file under the parent.
  virtual void CreatePanelEffects(const std::string& file, const WidgetRef& parent) = 0;
};
