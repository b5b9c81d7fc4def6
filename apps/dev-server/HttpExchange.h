#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The little of HTTP/1.x that the development server speaks: one request per connection, its
// head read whole, an answer with its length, then the connection closes.

struct HttpRequestHead {
  std::string method;
  std::string target;  // as on the request line: "/qx_server/list.xml"
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
};

// The length of the request head up to and with its blank line, or nothing while the blank
// line has not arrived.
std::optional<size_t> httpHeadLength(const std::string& received);
// The method and target of the head's request line; nothing for a malformed line, a version
// other than HTTP/1.0 and HTTP/1.1, or an HTTP/1.1 head without exactly one Host field.
std::optional<HttpRequestHead> parseHttpHead(const std::string& head);
std::string formatHttpAnswer(const HttpAnswer& answer);
