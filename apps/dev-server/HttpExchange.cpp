#include "apps/dev-server/HttpExchange.h"

#include <sstream>

namespace {

const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
  }
}

}  // namespace

std::optional<size_t> httpHeadLength(const std::string& received) {
  const size_t end = received.find("\r\n\r\n");
  if (end == std::string::npos) return std::nullopt;
  return end + 4;
}

std::optional<HttpRequestHead> parseHttpHead(const std::string& head) {
  const std::string line = head.substr(0, head.find("\r\n"));
  std::istringstream words(line);
  HttpRequestHead request;
  std::string version, extra;
  if (!(words >> request.method >> request.target >> version) || words >> extra) return std::nullopt;
  if (version.rfind("HTTP/1.", 0) != 0) return std::nullopt;
  return request;
}

std::string formatHttpAnswer(const HttpAnswer& answer) {
  return "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonOf(answer.status) +
         "\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
         "\r\nConnection: close\r\n\r\n" + answer.body;
}
