/*
 * Finds the end of a request head, takes its request line apart and writes answers as text. The
 * functions keep no state: httpHeadLength can be called again as bytes arrive, and the head it
 * measures is what parseHttpHead expects. A refused head yields no partial result.
 */
#include "apps/dev-server/HttpExchange.h"

#include <algorithm>
#include <cctype>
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

// The number of Host fields among the head's header lines (after the request line).
int hostFields(const std::string& head) {
  int count = 0;
  // Each step starts at a line's "\r\n" and reads the line behind it. The blank line at the end
  // passes as an empty field, and the size test then stops the loop.
  for (size_t start = head.find("\r\n"); start != std::string::npos && start + 2 < head.size();) {
    start += 2;
    const size_t end = head.find("\r\n", start);
    const std::string field = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t colon = field.find(':');
    // A colon at index 4 proves that four characters precede it, so the comparison stays in
    // bounds. "HOST:" counts, "Host :" does not.
    if (colon == 4 && std::equal(field.begin(), field.begin() + 4, "host", [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      ++count;
    }
    start = end;
  }
  return count;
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
  // Exactly three words are accepted; a fourth one refuses the line.
  if (!(words >> request.method >> request.target >> version) || words >> extra) return std::nullopt;
  if (version != "HTTP/1.0" && version != "HTTP/1.1") return std::nullopt;
  // HTTP/1.1 asks for exactly one Host field.
  if (version == "HTTP/1.1" && hostFields(head) != 1) return std::nullopt;
  return request;
}

std::string formatHttpAnswer(const HttpAnswer& answer) {
  return "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonOf(answer.status) +
         "\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
         "\r\nConnection: close\r\n\r\n" + answer.body;
}
