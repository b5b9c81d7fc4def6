#pragma once

#include <string>

#include "apps/dev-server/HttpExchange.h"

// The addresses this development server listens on, which the server files it serves name.
struct ServerAddresses {
  std::string ip;
  int listPort = 0;
  int gamePort = 0;
};

// Answers a GET of a file under `folder`, reached by a plain relative path (letters, digits,
// '.', '_', '-', and '/' between names; no "." or ".." parts, nothing outside the folder).
// A server-list file (a root with a `Server` element) names this server's list port, a
// game-server file (`Game` with a `Server` element) its game port, whatever ports the file on
// disk gives.
HttpAnswer answerFileRequest(const HttpRequestHead& request, const std::string& folder,
                             const ServerAddresses& addresses);
