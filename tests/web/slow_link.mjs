// A slow mobile link between the browser and the page's server, on 127.0.0.1: every
// connection goes through one downlink of a fixed rate, shared first come first served, and
// every piece waits half the round trip each way (a new connection a whole round trip more,
// for its handshake). The benchmark measures a first visit through it.
import net from 'node:net';

export async function slowLink(target, { kbitPerSecond = 1600, roundTripMs = 150 } = {}) {
  const bytesPerMs = (kbitPerSecond * 1000) / 8 / 1000;
  const half = roundTripMs / 2;
  const now = () => performance.now();
  let linkFree = 0;
  let down = 0, up = 0, connections = 0;
  const sockets = new Set();

  // Writes happen in order per direction of a connection, each at its time.
  function later(socket, state, at, fn) {
    state.last = Math.max(state.last, at);
    const wait = state.last - now();
    if (wait <= 0) fn(); else setTimeout(fn, wait);
  }

  const server = net.createServer((client) => {
    connections++;
    const opened = now();
    const upstream = net.connect(target.port, target.host || '127.0.0.1');
    sockets.add(client).add(upstream);
    const toServer = { last: 0 }, toClient = { last: 0 };
    const gone = () => { client.destroy(); upstream.destroy(); sockets.delete(client); sockets.delete(upstream); };
    client.on('data', (chunk) => {
      up += chunk.length;
      later(upstream, toServer, Math.max(now(), opened + roundTripMs) + half, () => upstream.write(chunk));
    });
    upstream.on('data', (chunk) => {
      for (let at = 0; at < chunk.length; at += 4096) {
        const piece = chunk.subarray(at, Math.min(chunk.length, at + 4096));
        const start = Math.max(now(), linkFree);
        linkFree = start + piece.length / bytesPerMs;
        down += piece.length;
        later(client, toClient, linkFree + half, () => client.write(piece));
      }
    });
    client.on('end', () => later(upstream, toServer, now() + half, () => upstream.end()));
    upstream.on('end', () => later(client, toClient, now(), () => client.end()));
    client.on('error', gone);
    upstream.on('error', gone);
    client.on('close', gone);
    upstream.on('close', () => later(client, toClient, now(), gone));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Bytes that went down the link (to the browser) and up it, and the connections opened.
    counts: () => ({ down, up, connections }),
    close: () => { for (const s of sockets) s.destroy(); server.close(); },
  };
}
