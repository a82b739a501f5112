// The page without the network: registers the service worker (sw.js), which keeps every file of the page, and
// hands over to a new build. A build that was waiting when the page starts is taken at once, before any game; one
// that arrives while the page runs, or one that does not run soon after the start, is offered, and taken (the page
// loaded afresh) only when the player says so.
// Tests read window.nibbexPage.update ('none', 'offered', 'taking') and call nibbexPage.lookForUpdate().
'use strict';
(function () {
  const page = window.nibbexPage;
  page.update = 'none';
  page.lookForUpdate = () => Promise.resolve();

  // The manifest, which makes the page installable, is linked only once the start knows that no new build waits.
  // A browser checks an installable page through its running worker, and while it checks, the worker it checks
  // cannot hand over: a new build taken at the start then waited some 30 s, until the old worker stopped for want
  // of work, and loaded afresh in the middle of the game begun meanwhile.
  function linkManifest() {
    if (document.querySelector('link[rel=manifest]') !== null) return;
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
  }
  if (!('serviceWorker' in navigator)) {  // not a secure context, or a browser without workers
    linkManifest();
    return;
  }

  // The offer, over the top of the page: the game plays on under it.
  const offer = document.createElement('div');
  offer.id = 'update';
  offer.hidden = true;
  offer.setAttribute('role', 'status');
  const words = document.createElement('span');
  words.textContent = 'A new version is ready.';
  const take = document.createElement('button');
  take.type = 'button';
  take.id = 'update-take';
  take.textContent = 'Restart with it';
  take.tabIndex = -1;  // Return stays the game's
  const later = document.createElement('button');
  later.type = 'button';
  later.id = 'update-later';
  later.textContent = 'Later';
  later.tabIndex = -1;
  offer.append(words, take, later);
  document.body.appendChild(offer);

  let registration = null;
  // How long a build taken at the start may take to run before the page gives up waiting and offers it instead: a
  // game may begin meanwhile, and a page loading afresh under it would end it.
  const START_PATIENCE_MS = 5000;
  // The waiting worker takes over; the page loads afresh from the new build once it has. The browser may put it in
  // charge by itself as well, when the page before this one went and left the old worker with no page, and this page
  // may then never hear its controller change (it may have started under the new one, or been told of the change
  // before it listened): so the page also watches the worker, and loads afresh once the worker runs, whichever it
  // hears first. Left to the controller's change alone, such a start stayed on the old build, the update never taken.
  function takeOver(worker, atStart) {
    if (page.update === 'taking') return;
    page.update = 'taking';
    let reloading = false;
    const reload = () => {
      if (reloading) return;
      reloading = true;
      window.location.reload();
    };
    const running = () => {
      if (worker.state === 'activated') reload();
    };
    navigator.serviceWorker.addEventListener('controllerchange', reload);
    worker.addEventListener('statechange', running);
    if (atStart) {
      setTimeout(() => {
        if (reloading) return;
        navigator.serviceWorker.removeEventListener('controllerchange', reload);
        worker.removeEventListener('statechange', running);
        page.update = 'none';
        offerUpdate();
      }, START_PATIENCE_MS);
    }
    running();
    worker.postMessage('take-over');
  }
  function offerUpdate() {
    if (page.update !== 'none') return;
    page.update = 'offered';
    offer.hidden = false;
  }
  take.addEventListener('click', () => {
    offer.hidden = true;
    if (registration !== null && registration.waiting !== null) takeOver(registration.waiting, false);
  });
  later.addEventListener('click', () => {
    offer.hidden = true;  // offered again at the next start, when it is simply taken
  });

  // A worker installed beside the running one while the page runs is offered.
  function watch(worker) {
    const ready = () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller !== null) offerUpdate();
    };
    worker.addEventListener('statechange', ready);
    ready();
  }

  // The page's registration, whichever way it came first: from the browser's store as the page starts, or from
  // registering (which may wait on the network, or fail without it).
  function adopt(r) {
    if (registration !== null) return;
    registration = r;
    if (r.waiting !== null) watch(r.waiting);
    if (r.installing !== null) watch(r.installing);
    r.addEventListener('updatefound', () => {
      if (r.installing !== null) watch(r.installing);
    });
    page.lookForUpdate = () => r.update().catch(() => {});  // no network: nothing new to look for
  }

  window.addEventListener('load', () => {
    // One that was already waiting as the page starts is taken at once, before any game: the stored registration
    // is asked, which needs no network (registering may wait on it, and a game may begin meanwhile).
    navigator.serviceWorker.getRegistration().then((stored) => {
      if (stored !== undefined && stored.waiting !== null && navigator.serviceWorker.controller !== null) {
        takeOver(stored.waiting, true);
      } else {
        linkManifest();
      }
      if (stored !== undefined) adopt(stored);
    }, linkManifest);
    navigator.serviceWorker.register('sw.js').then(adopt,
      (error) => console.warn('Nibbex: the page will not work offline:', error.message));
  });
  // A new build is looked for whenever the page comes back into view, as a phone's page does after a while away.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') page.lookForUpdate();
  });
})();
